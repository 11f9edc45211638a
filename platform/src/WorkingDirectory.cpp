#include "FaultState.h"

#include <cerrno>
#include <cstring>
#include <direct.h>
#include <unistd.h>

char* _getcwd(char* buffer, int maxlen) {
    if (buffer == nullptr || maxlen <= 0) {
        errno = EINVAL;
        return nullptr;
    }
    if (orvex_platform::detail::workingDirectoryFails()) {
        errno = ENOENT;
        return nullptr;
    }
    const std::optional<std::string> text = orvex_platform::detail::workingDirectoryOverride();
    if (!text) {
        return ::getcwd(buffer, static_cast<size_t>(maxlen));
    }
    if (text->size() >= static_cast<size_t>(maxlen)) {
        errno = ERANGE;
        return nullptr;
    }
    std::memcpy(buffer, text->c_str(), text->size() + 1);
    return buffer;
}
