// Named mutexes shared between processes. Each name stands for a file in a
// folder of the user's own below /tmp; a handle owns the mutex while it holds
// the file's lock (flock), which the system gives up when the process ends,
// however it ends. The owner removes the file when it gives the mutex up, so
// that files do not pile up; a waiter that then gets the lock of a removed
// file takes the file at the name afresh.
#include "ErrorCodes.h"
#include "HandleTable.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace orvex_platform::detail;

namespace {

// The folder of the mutexes' files: made for this user alone, and refused
// when someone else's stands at its name.
bool mutexFolder(std::string& folder) {
    folder = "/tmp/orvex-platform-mutexes-" + std::to_string(::geteuid());
    ::mkdir(folder.c_str(), 0700);
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

// The mutex's name as a file name: bytes other than letters, digits, '.', '_'
// and '-' written as %XX, so that no two names share a file.
std::string fileNameOf(const char* name) {
    std::string file;
    for (const char* c = name; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '.' || byte == '_' || byte == '-';
        if (plain) {
            file += *c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            file += escaped;
        }
    }
    return file;
}

int openMutexFile(const std::string& path) {
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

// Whether the locked descriptor is still the file at the mutex's name.
bool isCurrent(int descriptor, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(descriptor, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// One try at the lock of the descriptor's file: done, busy, or failed.
enum class Try { Locked, Busy, Failed };
Try tryLock(int descriptor, bool wait) {
    while (::flock(descriptor, wait ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) {
            return errno == EWOULDBLOCK ? Try::Busy : Try::Failed;
        }
    }
    return Try::Locked;
}

// Takes the lock of the file at the mutex's name, waiting at most
// `milliseconds`; the descriptor follows the file when it had been removed.
DWORD lockWithin(NamedMutex& mutex, DWORD milliseconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        const Try attempt = tryLock(mutex.descriptor, milliseconds == INFINITE);
        if (attempt == Try::Failed) {
            setLastErrorFromErrno();
            return WAIT_FAILED;
        }
        if (attempt == Try::Locked) {
            if (isCurrent(mutex.descriptor, mutex.path)) {
                return WAIT_OBJECT_0;
            }
            const int fresh = openMutexFile(mutex.path);
            if (fresh < 0) {
                setLastErrorFromErrno(mutex.path.c_str());
                return WAIT_FAILED;
            }
            ::close(mutex.descriptor);
            mutex.descriptor = fresh;
            continue;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return WAIT_TIMEOUT;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES /*security*/, BOOL initialOwner, LPCSTR name) {
    std::string folder;
    if (name == nullptr || *name == '\0' || initialOwner) {
        setLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!mutexFolder(folder)) {
        setLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    const std::string path = folder + "/" + fileNameOf(name);
    const int descriptor = openMutexFile(path);
    if (descriptor < 0) {
        setLastErrorFromErrno(path.c_str());
        return nullptr;
    }
    setLastError(ERROR_SUCCESS);
    return addHandle(NamedMutex{path, descriptor, 0});
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    NamedMutex mutex;
    bool ownedAlready = false;
    const bool known = changeObject<NamedMutex>(handle, [&](NamedMutex& object) {
        ownedAlready = object.owned > 0;
        object.owned += ownedAlready ? 1 : 0;
        mutex = object;
    });
    if (!known) {
        setLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    if (ownedAlready) {
        return WAIT_OBJECT_0;
    }
    // The wait happens outside the handle table's lock; the handle is used
    // by one thread at a time.
    const DWORD result = lockWithin(mutex, milliseconds);
    changeObject<NamedMutex>(handle, [&](NamedMutex& object) {
        object.descriptor = mutex.descriptor;
        object.owned = result == WAIT_OBJECT_0 ? 1 : 0;
    });
    return result;
}

BOOL ReleaseMutex(HANDLE handle) {
    bool known = false;
    bool owned = false;
    changeObject<NamedMutex>(handle, [&](NamedMutex& mutex) {
        known = true;
        owned = mutex.owned > 0;
        if (owned && --mutex.owned == 0) {
            ::unlink(mutex.path.c_str()); // still locked: no one else can be using the name's file
            ::flock(mutex.descriptor, LOCK_UN);
        }
    });
    if (!known || !owned) {
        setLastError(known ? ERROR_NOT_OWNER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
