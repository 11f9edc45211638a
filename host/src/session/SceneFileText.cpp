#include "session/SceneFileText.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define ORVEX_MAP_SCENE_FILES 1
#endif

namespace orvex_host {

SceneFileText::~SceneFileText() {
#ifdef ORVEX_MAP_SCENE_FILES
    if (mapping_ != nullptr) {
        munmap(mapping_, mappingSize_);
    }
#endif
}

bool SceneFileText::open(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = path + ": " + (std::filesystem::exists(path, ec) ? "not a scene file" : "no such scene file");
        return false;
    }
    return map(path) || read(path, error);
}

#ifdef ORVEX_MAP_SCENE_FILES
// The file's pages, then at least one zero byte: the bytes of its last page past its end are
// zero, and when it fills that page the anonymous page reserved after it follows. All pages
// are mapped at once (they are in the page cache when the file was read or written lately).
// A file cut short by another process while it is read would end the process, as it does
// for any program that maps what it reads.
bool SceneFileText::map(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    const bool usable = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
    const auto size = static_cast<size_t>(info.st_size);
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t fileSpan = (size + page - 1) / page * page;
    void* region =
        usable ? mmap(nullptr, fileSpan + page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) : MAP_FAILED;
    int flags = MAP_PRIVATE | MAP_FIXED;
#ifdef MAP_POPULATE
    flags |= MAP_POPULATE;
#endif
    if (region != MAP_FAILED && mmap(region, size, PROT_READ, flags, fd, 0) == MAP_FAILED) {
        munmap(region, fileSpan + page);
        region = MAP_FAILED;
    }
    close(fd);
    if (region == MAP_FAILED) {
        return false;
    }
    mapping_ = region;
    mappingSize_ = fileSpan + page;
    data_ = static_cast<const char*>(region);
    size_ = size;
    return true;
}
#else
bool SceneFileText::map(const std::string&) {
    return false;
}
#endif

bool SceneFileText::read(const std::string& path, std::string& error) {
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    auto size = std::filesystem::file_size(path, ec);
    if (!in || ec) {
        error = path + ": cannot open the scene file";
        return false;
    }
    try {
        // Not zero-filled first: every byte but the closing zero is read over at once.
        buffer_.reset(new char[static_cast<size_t>(size) + 1]);
    } catch (const std::exception&) {
        error = path + ": the scene file is too big to read";
        return false;
    }
    buffer_[static_cast<size_t>(size)] = '\0';
    if (!in.read(buffer_.get(), static_cast<std::streamsize>(size)) ||
        in.gcount() != static_cast<std::streamsize>(size)) {
        error = path + ": cannot read the scene file";
        return false;
    }
    data_ = buffer_.get();
    size_ = static_cast<size_t>(size);
    return true;
}

} // namespace orvex_host
