// What Windows checks between the open handles of one file: their share
// modes, that a file open for reading or writing is renamed or deleted only
// where every such handle lets others delete it, and that a file with any
// handle open on it is not replaced by a move. The stand-in knows the
// handles of its own process only.
#ifndef ORVEX_PLATFORM_SHARING_H
#define ORVEX_PLATFORM_SHARING_H

#include <optional>
#include <string>
#include <sys/types.h>
#include <windows.h>

namespace orvex_platform::detail {

// A file, whatever names lead to it.
struct FileKey {
    dev_t device = 0;
    ino_t inode = 0;
};

std::optional<FileKey> keyOfDescriptor(int descriptor);
// What stands at the name itself (a link is not followed).
std::optional<FileKey> keyOfName(const std::string& path);

// Whether a handle asking for this access may open the file beside those
// open on it: each must share what the other asks for. A handle that asks
// for neither reading nor writing (only to query) never conflicts.
bool sharesWithOpenHandles(const FileKey& file, bool read, bool write, DWORD shareMode);
void addOpenHandle(HANDLE handle, const FileKey& file, bool read, bool write, DWORD shareMode);
void removeOpenHandle(HANDLE handle);

// Whether every handle that reads or writes the file shares deleting.
bool mayDelete(const FileKey& file);
// Whether any handle, a query handle included, is open on the file.
bool isOpen(const FileKey& file);

} // namespace orvex_platform::detail

#endif
