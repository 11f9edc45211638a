#include "Sharing.h"

#include <map>
#include <mutex>
#include <sys/stat.h>

namespace orvex_platform::detail {
namespace {

struct OpenHandle {
    FileKey file;
    bool read = false;
    bool write = false;
    DWORD shareMode = 0;
};

bool same(const FileKey& a, const FileKey& b) {
    return a.device == b.device && a.inode == b.inode;
}

class OpenHandles {
public:
    // True when `test` holds for every handle open on the file.
    template <typename Test> bool all(const FileKey& file, Test test) {
        const std::lock_guard<std::mutex> lock(mutex);
        for (const auto& [handle, open] : handles) {
            if (same(open.file, file) && !test(open)) {
                return false;
            }
        }
        return true;
    }
    void add(HANDLE handle, const OpenHandle& open) {
        const std::lock_guard<std::mutex> lock(mutex);
        handles[handle] = open;
    }
    void remove(HANDLE handle) {
        const std::lock_guard<std::mutex> lock(mutex);
        handles.erase(handle);
    }

private:
    std::mutex mutex;
    std::map<HANDLE, OpenHandle> handles;
};

OpenHandles& openHandles() {
    static OpenHandles table;
    return table;
}

bool usesData(const OpenHandle& open) {
    return open.read || open.write;
}

} // namespace

std::optional<FileKey> keyOfDescriptor(int descriptor) {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        return std::nullopt;
    }
    return FileKey{info.st_dev, info.st_ino};
}

std::optional<FileKey> keyOfName(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileKey{info.st_dev, info.st_ino};
}

bool sharesWithOpenHandles(const FileKey& file, bool read, bool write, DWORD shareMode) {
    if (!read && !write) {
        return true;
    }
    return openHandles().all(file, [&](const OpenHandle& open) {
        return !usesData(open) || (!(read && (open.shareMode & FILE_SHARE_READ) == 0) &&
                                   !(write && (open.shareMode & FILE_SHARE_WRITE) == 0) &&
                                   !(open.read && (shareMode & FILE_SHARE_READ) == 0) &&
                                   !(open.write && (shareMode & FILE_SHARE_WRITE) == 0));
    });
}

void addOpenHandle(HANDLE handle, const FileKey& file, bool read, bool write, DWORD shareMode) {
    openHandles().add(handle, OpenHandle{file, read, write, shareMode});
}

void removeOpenHandle(HANDLE handle) {
    openHandles().remove(handle);
}

bool mayDelete(const FileKey& file) {
    return openHandles().all(file, [](const OpenHandle& open) {
        return !usesData(open) || (open.shareMode & FILE_SHARE_DELETE) != 0;
    });
}

bool isOpen(const FileKey& file) {
    return !openHandles().all(file, [](const OpenHandle&) { return false; });
}

} // namespace orvex_platform::detail
