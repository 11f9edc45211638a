#include "support/TempDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace orvex_test {

namespace fs = std::filesystem;

// A name no other directory has: create_directory fails on one that exists,
// whoever made it, so a few tries with random names find a free one.
TempDirectory::TempDirectory() {
    const fs::path base = fs::temp_directory_path();
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "orvex-test-%016llx", static_cast<unsigned long long>(random()));
        std::error_code error;
        if (fs::create_directory(base / name, error)) {
            root = (base / name).generic_string();
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary directory");
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

ScopedWorkingDirectory::ScopedWorkingDirectory(const std::string& directory)
    : previous(fs::current_path().string()) {
    fs::current_path(directory);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() {
    std::error_code ignored;
    fs::current_path(previous, ignored);
}

std::string driveFolder(const TempDirectory& dir, const std::string& drive) {
#if defined(_WIN32)
    (void)drive;
    return dir.path();
#else
    (void)dir;
    return drive;
#endif
}

namespace {

// Sets a variable of this process's environment; an empty value on Windows
// removes it, as nothing there can tell an empty value from none.
void setVariable(const std::string& name, const std::string& value) {
#if defined(_WIN32)
    _putenv_s(name.c_str(), value.c_str());
#else
    ::setenv(name.c_str(), value.c_str(), 1);
#endif
}

void removeVariable(const std::string& name) {
#if defined(_WIN32)
    _putenv_s(name.c_str(), "");
#else
    ::unsetenv(name.c_str());
#endif
}

} // namespace

ScopedEnvironment::ScopedEnvironment(const std::string& name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name.c_str())) {
        hadValue_ = true;
        previous_ = old;
    }
    setVariable(name, value);
}

ScopedEnvironment::~ScopedEnvironment() {
    if (hadValue_) {
        setVariable(name_, previous_);
    } else {
        removeVariable(name_);
    }
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
    const fs::path target(path);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool setLastWriteTime(const std::string& path, long long seconds, long nanoseconds) {
#if defined(_WIN32)
    // 100-nanosecond units since 1601, 11644473600 seconds before 1970.
    const unsigned long long units = static_cast<unsigned long long>(seconds + 11644473600LL) * 10000000ULL +
                                     static_cast<unsigned long long>(nanoseconds / 100);
    const FILETIME time{static_cast<DWORD>(units), static_cast<DWORD>(units >> 32)};
    const HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool set = SetFileTime(file, nullptr, nullptr, &time) != FALSE;
    CloseHandle(file);
    return set;
#else
    const timespec times[2] = {{static_cast<time_t>(seconds), nanoseconds},
                               {static_cast<time_t>(seconds), nanoseconds}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
#endif
}

} // namespace orvex_test
