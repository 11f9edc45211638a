// FindFirstFileA, FindNextFileA and FindClose: a file search that reports the
// entries matching a name one after the other.
#include "ErrorCodes.h"
#include "FileInfo.h"
#include "HandleTable.h"
#include "NameLookup.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>

using namespace orvex_platform::detail;

namespace {

bool hasWildcard(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

// The on-disk names of the entries of the directory that the last component
// of a search names: like Windows, a wildcard meets "." and ".." first, then
// the other entries in byte order.
std::vector<std::string> matches(const std::string& directory, const std::string& last) {
    std::vector<std::string> found;
    if (hasWildcard(last)) {
        for (const char* self : {".", ".."}) {
            if (matchesWildcard(last, self)) {
                found.push_back(self);
            }
        }
        for (const std::string& entry : sortedEntries(directory)) {
            if (matchesWildcard(last, entry)) {
                found.push_back(entry);
            }
        }
        return found;
    }
    struct stat info {};
    if (::lstat(joinPath(directory, last).c_str(), &info) == 0) {
        found.push_back(last);
    } else if (std::optional<std::string> entry = entryIgnoringCase(directory, last)) {
        found.push_back(*entry);
    }
    return found;
}

// Like Windows, names are made whole before a search: "." and ".." go with
// the component before them, so "out/." finds the folder "out" itself.
std::string withoutDotComponents(const std::string& name) {
    std::string whole = std::filesystem::path(name).lexically_normal().generic_string();
    while (whole.size() > 1 && whole.back() == '/') {
        whole.pop_back();
    }
    return whole;
}

void describe(const std::string& name, const struct stat& info, WIN32_FIND_DATAA& data) {
    data = WIN32_FIND_DATAA{};
    data.dwFileAttributes = attributesOf(info);
    data.ftCreationTime = fileTimeOf(info.st_ctim);
    data.ftLastAccessTime = fileTimeOf(info.st_atim);
    data.ftLastWriteTime = fileTimeOf(info.st_mtim);
    const auto size = static_cast<std::uint64_t>(info.st_size);
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    std::strncpy(data.cFileName, name.c_str(), MAX_PATH - 1);
}

// Describes the next entry of the search that still leads to a file (links
// followed); false when none is left.
bool describeNext(FileSearch& search, WIN32_FIND_DATAA& data) {
    while (search.next < search.names.size()) {
        const std::string& name = search.names[search.next++];
        const std::string path = joinPath(search.directory, name);
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0) {
            describe(name, info, data);
            return true;
        }
    }
    return false;
}

} // namespace

HANDLE FindFirstFileA(LPCSTR fileName, LPWIN32_FIND_DATAA findData) {
    if (fileName == nullptr || findData == nullptr) {
        setLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    if (!nameFits(fileName)) {
        setLastError(ERROR_FILENAME_EXCED_RANGE);
        return INVALID_HANDLE_VALUE;
    }
    std::string name = withForwardSlashes(fileName);
    std::size_t slash = name.find_last_of('/');
    if (slash != std::string::npos && (name.substr(slash + 1) == "." || name.substr(slash + 1) == "..")) {
        name = withoutDotComponents(name);
        slash = name.find_last_of('/');
    }
    const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    // An empty last component (a trailing separator) names no entry.
    if (last.empty()) {
        setLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    const std::string directory = slash == std::string::npos
                                      ? std::string()
                                      : orvex_platform::nativePath(name.substr(0, slash + 1).c_str());
    FileSearch search{directory, matches(directory, last), 0};
    if (!describeNext(search, *findData)) {
        setLastError(errorFromErrno(ENOENT, joinPath(directory, last).c_str()));
        return INVALID_HANDLE_VALUE;
    }
    return addHandle(std::move(search));
}

BOOL FindNextFileA(HANDLE findFile, LPWIN32_FIND_DATAA findData) {
    bool found = false;
    const bool known = changeObject<FileSearch>(findFile, [&](FileSearch& search) {
        found = findData != nullptr && describeNext(search, *findData);
    });
    if (!known || !found) {
        setLastError(!known     ? ERROR_INVALID_HANDLE
                     : findData ? ERROR_NO_MORE_FILES
                                : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

BOOL FindClose(HANDLE findFile) {
    if (!removeHandle(findFile, true)) {
        setLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
