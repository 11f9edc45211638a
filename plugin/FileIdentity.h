#pragma once
// Which file a name or an open handle leads to: the volume and the file's
// index, the same for every name of one file (links and hard links), and
// kept by a file that is renamed.

#include "plugin/UniqueHandle.h"

#include <cstdint>
#include <string>

struct FileIdentity {
    uint32_t volume = 0;
    uint64_t index = 0;

    bool operator==(const FileIdentity& other) const {
        return volume == other.volume && index == other.index;
    }
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};

// Opens what a name leads to only to look at it: no access is asked for, so
// neither a pipe nor a device is really opened; directories open too.
UniqueHandle openForQuery(const std::string& path);

bool identityOf(void* handle, FileIdentity& identity);
// False when nothing can be opened at the name.
bool identityAt(const std::string& path, FileIdentity& identity);

// "volume:index" in decimal, and back.
std::string identityText(const FileIdentity& identity);
bool parseIdentity(const std::string& text, FileIdentity& identity);
