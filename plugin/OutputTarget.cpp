#include "plugin/OutputTarget.h"

#include "plugin/FileErrorText.h"

#include <vector>
#include <windows.h>

namespace {

// Looks before giving up on a target that other exports keep replacing
// while it is looked at; each look takes a few calls.
const int kLooks = 100;

// False with `error` set when the path cannot be had; a path that grew while
// it was asked for counts as a name that changed (ERROR_FILE_NOT_FOUND).
bool finalPathOf(void* handle, std::string& path, DWORD& error) {
    std::vector<char> buffer(MAX_PATH);
    DWORD length = GetFinalPathNameByHandleA(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                             FILE_NAME_NORMALIZED);
    if (length >= buffer.size()) {
        // The size asked for counts the terminating zero; one byte more costs
        // nothing where an implementation does not count it.
        buffer.resize(length + 1);
        length = GetFinalPathNameByHandleA(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                           FILE_NAME_NORMALIZED);
    }
    if (length == 0 || length >= buffer.size()) {
        error = length == 0 ? GetLastError() : ERROR_FILE_NOT_FOUND;
        return false;
    }
    path.assign(buffer.data(), length);
    // Windows gives the path in its long form ("\\?\C:\...", "\\?\UNC\server\...");
    // the ordinary form is shorter and reads as the user wrote it.
    if (path.compare(0, 8, "\\\\?\\UNC\\") == 0) {
        path.replace(0, 8, "\\\\");
    } else if (path.compare(0, 4, "\\\\?\\") == 0) {
        path.erase(0, 4);
    }
    return true;
}

// Opening the existing file for writing, without changing it, tells whether
// the export may replace it.
UniqueHandle openForWriting(const std::string& path) {
    return adoptHandle(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

} // namespace

OutputTarget::OutputTarget(std::string path) : path_(std::move(path)), replacedName_(path_) {}

OutputTarget::~OutputTarget() = default;

// Another export may move a new file onto the name at any moment; whatever
// stands there is looked at again until one look sees one file throughout.
bool OutputTarget::examine(std::string& failure) {
    for (int look = 0; look < kLooks; ++look) {
        const Look seen = lookOnce(failure);
        if (seen != Look::Changed) {
            return seen == Look::Fine;
        }
    }
    failure = "it kept being replaced while it was looked at";
    return false;
}

OutputTarget::Look OutputTarget::lookOnce(std::string& failure) {
    exists_ = false;
    replacedName_ = path_;
    const UniqueHandle query = openForQuery(path_);
    if (query) {
        exists_ = true;
        return lookAtExisting(query.get(), failure);
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) {
        failure = fileErrorText(error);
        return Look::Refused;
    }
    // Nothing to open, but a link may stand at the name, or a file may have
    // come since.
    const DWORD attributes = GetFileAttributesA(path_.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return Look::Fine;
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        failure = "it is a link to a file that does not exist";
        return Look::Refused;
    }
    return Look::Changed;
}

OutputTarget::Look OutputTarget::lookAtExisting(void* query, std::string& failure) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(query, &info)) {
        failure = fileErrorText(GetLastError());
        return Look::Refused;
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        failure = "it is a directory";
        return Look::Refused;
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0) {
        failure = "it is not a regular file (a device, pipe or socket)";
        return Look::Refused;
    }
    identityOf(query, identity_);
    // A file replaced since it was opened has no name of its own any more.
    DWORD error = ERROR_SUCCESS;
    if (!finalPathOf(query, replacedName_, error)) {
        failure = fileErrorText(error);
        return error == ERROR_FILE_NOT_FOUND ? Look::Changed : Look::Refused;
    }
    const UniqueHandle writable = openForWriting(replacedName_);
    if (!writable) {
        error = GetLastError();
        failure = fileErrorText(error);
        return error == ERROR_FILE_NOT_FOUND ? Look::Changed : Look::Refused;
    }
    FileIdentity opened;
    return identityOf(writable.get(), opened) && opened == identity_ ? Look::Fine : Look::Changed;
}

UniqueHandle OutputTarget::openTemplate() const {
    if (!exists_) {
        return UniqueHandle();
    }
    return adoptHandle(CreateFileA(replacedName_.c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool OutputTarget::isSameFileAs(const OutputTarget& other) const {
    return exists_ && other.exists_ && identity_ == other.identity_;
}
