#pragma once
// The whole text of a scene file, for the reader to work on in place.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace orvex_host {

// Where the system maps files into memory, the file's pages are mapped read-only: the text
// then costs no copy and no fresh memory, which on a virtual machine can cost more than the
// reading itself. Elsewhere, or when mapping fails, the file is read into a buffer of its
// size that is not zero-filled first. Either way a zero byte follows the text.
class SceneFileText {
public:
    SceneFileText() = default;
    ~SceneFileText();
    SceneFileText(const SceneFileText&) = delete;
    SceneFileText& operator=(const SceneFileText&) = delete;

    // False with `error` naming the file when it is missing, not a regular file, too big
    // or unreadable.
    bool open(const std::string& path, std::string& error);
    std::string_view text() const { return {data_, size_}; }

private:
    bool map(const std::string& path);
    bool read(const std::string& path, std::string& error);

    std::unique_ptr<char[]> buffer_; // the text when it was read rather than mapped
    void* mapping_ = nullptr;
    size_t mappingSize_ = 0;
    const char* data_ = "";
    size_t size_ = 0;
};

} // namespace orvex_host
