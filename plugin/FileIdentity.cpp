#include "plugin/FileIdentity.h"

#include <windows.h>

UniqueHandle openForQuery(const std::string& path) {
    return adoptHandle(CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

bool identityOf(void* handle, FileIdentity& identity) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) {
        return false;
    }
    identity.volume = info.dwVolumeSerialNumber;
    identity.index = static_cast<uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
    return true;
}

bool identityAt(const std::string& path, FileIdentity& identity) {
    const UniqueHandle query = openForQuery(path);
    return query && identityOf(query.get(), identity);
}

std::string identityText(const FileIdentity& identity) {
    return std::to_string(identity.volume) + ":" + std::to_string(identity.index);
}

namespace {

// A decimal number of digits only, no greater than `largest`.
bool parseDecimal(const std::string& text, uint64_t largest, uint64_t& value) {
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9' || value > (largest - static_cast<uint64_t>(c - '0')) / 10) {
            return false;
        }
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return !text.empty();
}

} // namespace

bool parseIdentity(const std::string& text, FileIdentity& identity) {
    const std::size_t colon = text.find(':');
    uint64_t volume = 0;
    uint64_t index = 0;
    if (colon == std::string::npos || !parseDecimal(text.substr(0, colon), 0xFFFFFFFFu, volume) ||
        !parseDecimal(text.substr(colon + 1), UINT64_MAX, index)) {
        return false;
    }
    identity.volume = static_cast<uint32_t>(volume);
    identity.index = index;
    return true;
}
