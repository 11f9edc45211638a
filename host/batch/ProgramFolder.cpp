// Where the running program lies, as the system that started it reports it.

#include "BatchUsage.h"

#include <string>
#include <vector>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace orvex_batch {

namespace {

#if defined(_WIN32)
const char kSeparators[] = "\\/";
#else
const char kSeparators[] = "/";
#endif

// The program's path; empty when the system cannot tell.
std::string programPath() {
    std::vector<char> buffer(32768);
#if defined(_WIN32)
    // A path that does not fit comes back cut off, with the whole buffer used.
    const DWORD n = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    return n > 0 && n < buffer.size() ? std::string(buffer.data(), n) : std::string();
#else
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
#endif
}

} // namespace

std::string ownFolder() {
    const std::string path = programPath();
    const size_t separator = path.find_last_of(kSeparators);
    return separator == std::string::npos ? "." : path.substr(0, separator);
}

} // namespace orvex_batch
