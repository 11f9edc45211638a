#include "plugin/ExportLock.h"

#include "plugin/FileErrorText.h"
#include "plugin/FileIdentity.h"
#include "plugin/TemporaryNames.h"

#include <windows.h>

namespace {

// Holding the lock takes a few renames; a minute means the holder is stuck.
const DWORD kLockWaitMilliseconds = 60000;

// One name for every spelling of the document's path: its folder by the
// folder's identity, the document by its name in the folder. Where the folder
// cannot be opened, the path's text stands for it.
std::string mutexName(const std::string& documentTarget) {
    const std::string folder = folderOf(documentTarget);
    FileIdentity identity;
    std::string place;
    if (identityAt(folder.empty() ? "." : folder, identity)) {
        place = hexDigits(identity.volume, 8) + "-" + hexDigits(identity.index, 16);
    } else {
        place = hexDigits(caseFoldedHash(folder), 16);
    }
    return "Local\\OrvexExport-" + place + "-" +
           hexDigits(caseFoldedHash(nameAfterFolder(documentTarget)), 16);
}

} // namespace

ExportLock::ExportLock(const std::string& documentTarget) {
    mutex_ = adoptHandle(CreateMutexA(nullptr, FALSE, mutexName(documentTarget).c_str()));
    if (!mutex_) {
        // Without a mutex the export goes on unguarded, as before there was one.
        return;
    }
    // An abandoned mutex is free as well: its owner was killed, and what it
    // left is put right from its journal.
    const DWORD waited = WaitForSingleObject(mutex_.get(), kLockWaitMilliseconds);
    owned_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    if (waited == WAIT_TIMEOUT) {
        failure_ = "another export to it has not finished within a minute";
    } else if (!owned_) {
        failure_ = fileErrorText(GetLastError());
    }
}

ExportLock::~ExportLock() {
    if (owned_) {
        ReleaseMutex(mutex_.get());
    }
}
