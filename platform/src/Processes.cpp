// Processes by their ids: the caller's own, and whether another still runs.
#include "ErrorCodes.h"
#include "HandleTable.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace orvex_platform::detail;

namespace {

// Whether the process exists and has not ended: a process that has ended
// but whose parent has not yet collected it (a zombie) has ended.
bool isRunning(pid_t pid) {
    if (::kill(pid, 0) != 0 && errno != EPERM) {
        return false;
    }
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos || close + 2 >= text.size()) {
        return true; // nothing to tell otherwise: it answered the signal
    }
    const char state = text[close + 2];
    return state != 'Z' && state != 'X';
}

} // namespace

DWORD GetCurrentProcessId() {
    return static_cast<DWORD>(::getpid());
}

HANDLE OpenProcess(DWORD /*desiredAccess*/, BOOL /*inheritHandle*/, DWORD processId) {
    // Like Windows, an id that no process has is an invalid parameter; so is
    // 0, the idle process, which cannot be opened.
    if (processId == 0 || processId > static_cast<DWORD>(INT_MAX) ||
        (::kill(static_cast<pid_t>(processId), 0) != 0 && errno != EPERM)) {
        setLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return addHandle(ProcessObject{static_cast<pid_t>(processId)});
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
    bool known = false;
    pid_t pid = 0;
    changeObject<ProcessObject>(process, [&](ProcessObject& object) {
        known = true;
        pid = object.pid;
    });
    if (!known || exitCode == nullptr) {
        setLastError(known ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *exitCode = isRunning(pid) ? STILL_ACTIVE : 0;
    return TRUE;
}
