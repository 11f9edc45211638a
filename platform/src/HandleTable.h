// The objects behind the HANDLE values of the Windows stand-in.  A handle is
// a number that names an entry of one process-wide table, so a stale or
// made-up handle is reported as ERROR_INVALID_HANDLE instead of being used.
#ifndef ORVEX_PLATFORM_HANDLE_TABLE_H
#define ORVEX_PLATFORM_HANDLE_TABLE_H

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <variant>
#include <vector>
#include <windows.h>

namespace orvex_platform::detail {

// An open file: the POSIX descriptor and the access it was opened for.
struct OpenFile {
    int descriptor = -1;
    bool readable = false;
    bool writable = false;
};

// A file search: the names it found, in byte order, and the next to report.
struct FileSearch {
    std::string directory;
    std::vector<std::string> names;
    std::size_t next = 0;
};

// A named mutex: the file that stands for it, a descriptor of it (locked
// while this handle owns the mutex) and how often this handle has taken it.
struct NamedMutex {
    std::string path;
    int descriptor = -1;
    unsigned owned = 0;
};

// A process opened to ask about it.
struct ProcessObject {
    pid_t pid = 0;
};

using HandleObject = std::variant<OpenFile, FileSearch, NamedMutex, ProcessObject>;

HANDLE addHandle(HandleObject object);

// The file behind a handle; nothing for another kind of handle or an unknown one.
std::optional<OpenFile> fileOf(HANDLE handle);

// Runs `change` on the object of that kind behind the handle, under the
// table's lock; false when the handle is unknown or of another kind.
template <typename Kind> bool changeObject(HANDLE handle, const std::function<void(Kind&)>& change);

// Takes the entry out of the table: a file search only when `search` is set
// (FindClose), every other kind only when it is not (CloseHandle).
std::optional<HandleObject> removeHandle(HANDLE handle, bool search);

} // namespace orvex_platform::detail

#endif
