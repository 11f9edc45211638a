#include "plugin/StaleTemporaries.h"

#include "plugin/TemporaryNames.h"
#include "plugin/UniqueHandle.h"

#include <algorithm>
#include <map>
#include <windows.h>

namespace {

// Whether the process may still run. Only a process id that no process has
// (ERROR_INVALID_PARAMETER) or a process that has ended counts as gone; a
// process that may not be asked about (another user's) counts as running.
bool mayStillRun(uint32_t processId) {
    if (processId == GetCurrentProcessId()) {
        return true;
    }
    const UniqueHandle process =
        adoptHandle(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process) {
        return GetLastError() != ERROR_INVALID_PARAMETER;
    }
    DWORD exitCode = 0;
    return !GetExitCodeProcess(process.get(), &exitCode) || exitCode == STILL_ACTIVE;
}

// A temporary is a plain file: a directory or a link standing at such a
// name was put there by someone else and stays.
bool isPlainFile(const WIN32_FIND_DATAA& entry) {
    return (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

// Whether a name is among those to keep; temporaries' names are unique, so
// their folders (however spelled) need not be compared.
bool isKept(const std::string& name, const std::vector<std::string>& keep) {
    return std::any_of(keep.begin(), keep.end(), [&](const std::string& kept) {
        return !kept.empty() && nameAfterFolder(kept) == name;
    });
}

// Whether an entry of the folder is a temporary of one of the targets there,
// and of which process.
bool isTemporaryOfAny(const std::string& entry, const std::vector<std::string>& targetNames,
                      uint32_t& processId) {
    return std::any_of(targetNames.begin(), targetNames.end(),
                       [&](const std::string& target) { return isTemporaryOf(entry, target, processId); });
}

// One look through a folder for the temporaries of the targets in it.
void removeStaleTemporariesIn(const std::string& folder, const std::vector<std::string>& targetNames,
                              const std::vector<std::string>& keep) {
    WIN32_FIND_DATAA entry{};
    const HANDLE search = FindFirstFileA((folder + "*.orvex-*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        uint32_t processId = 0;
        if (isPlainFile(entry) && isTemporaryOfAny(entry.cFileName, targetNames, processId) &&
            !isKept(entry.cFileName, keep) && !mayStillRun(processId)) {
            DeleteFileA((folder + entry.cFileName).c_str());
        }
    } while (FindNextFileA(search, &entry));
    FindClose(search);
}

} // namespace

void removeStaleTemporaries(const std::vector<std::string>& targets, const std::vector<std::string>& keep) {
    std::map<std::string, std::vector<std::string>> namesByFolder;
    for (const std::string& target : targets) {
        namesByFolder[folderOf(target)].push_back(nameAfterFolder(target));
    }
    for (const auto& [folder, names] : namesByFolder) {
        removeStaleTemporariesIn(folder, names, keep);
    }
}
