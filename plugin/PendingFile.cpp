#include "plugin/PendingFile.h"

#include "core/FileLoaderRegistry.h"
#include "core/IFileErrorListener.h"
#include "plugin/FileErrorText.h"
#include "plugin/TemporaryNames.h"

#include <windows.h>

namespace {

// Large buffers are written in pieces of 1 MB. A 32-bit count could carry far more, but
// the system can take a single write of many megabytes as the cue to give the file's
// cache memory in large blocks, which it may have to fetch anew: on the development
// machine one write of a 112 MB side file took ten times as long as the same bytes in
// 1 MB pieces (0.35 s against 0.04 s; pieces of 4 MB or more were as slow as one write).
const uint64_t kLargestWrite = 1u << 20;
// Names tried for one temporary before giving up on a temporary.
const int kTemporaryNameTries = 100;

} // namespace

PendingFile::PendingFile(std::string targetPath) : target_(std::move(targetPath)) {}

PendingFile::~PendingFile() {
    handle_.reset();
    if (leftForNextExport_) {
        return;
    }
    // Only names this file created are removed, never what stood in their way.
    if (!temporary_.empty() && !committed_) {
        DeleteFileA(temporary_.c_str());
    }
    if (!previous_.empty()) {
        DeleteFileA(previous_.c_str());
    }
}

bool PendingFile::open(const std::string& name, uint32_t disposition) {
    const UniqueHandle templateFile = target_.openTemplate();
    handle_ = adoptHandle(CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                                      FILE_ATTRIBUTE_NORMAL, templateFile.get()));
    return handle_ != nullptr;
}

// The plain name first; the shortened one only when the plain one may be
// too long.
bool PendingFile::createTemporary(uint32_t& error) {
    for (const bool shortened : {false, true}) {
        for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
            const std::string name = uniqueTemporaryName(target_.replacedName(), "partial", shortened);
            // Created new, never through anything (a link included) at the name.
            if (open(name, CREATE_NEW)) {
                temporary_ = name;
                identityOf(handle_.get(), written_);
                return true;
            }
            error = GetLastError();
            if (error != ERROR_FILE_EXISTS) {
                break;
            }
        }
        if (!mayBeNameTooLong(error)) {
            return false;
        }
    }
    return false;
}

bool PendingFile::create() {
    uint32_t error = ERROR_SUCCESS;
    if (createTemporary(error)) {
        return true;
    }
    // A folder that takes no new file: an existing target is written in
    // place, the only way left to export there. Other reasons (a full disk
    // above all) fail the export rather than risk the old file.
    if (error == ERROR_ACCESS_DENIED && target_.exists()) {
        if (open(target_.replacedName(), OPEN_EXISTING)) {
            inPlace_ = true;
            identityOf(handle_.get(), written_);
            return true;
        }
        error = GetLastError();
    }
    failure_ = fileErrorText(error);
    return false;
}

bool PendingFile::beginWriting() {
    if (inPlace_ && !SetEndOfFile(handle_.get())) {
        failure_ = fileErrorText(GetLastError());
        failed_ = true;
        return false;
    }
    return true;
}

bool PendingFile::write(const void* bytes, uint64_t size) {
    if (!handle_ || failed_) {
        failed_ = true;
        return false;
    }
    const auto* data = static_cast<const uint8_t*>(bytes);
    while (size > 0) {
        const DWORD piece = static_cast<DWORD>(size < kLargestWrite ? size : kLargestWrite);
        DWORD written = 0;
        const BOOL wrote = WriteFile(handle_.get(), data, piece, &written, nullptr);
        if (!wrote || written != piece) {
            // A write that succeeds short leaves the last error as an earlier
            // call set it; on a disk file only a full disk stops it short.
            const DWORD error = wrote ? ERROR_DISK_FULL : GetLastError();
            failure_ = fileErrorText(error);
            if (error == ERROR_DISK_FULL) {
                FileLoaderRegistry::instance().notifyError(
                    temporary_.empty() ? target_.replacedName() : temporary_, IFileErrorListener::diskFull);
            }
            failed_ = true;
            return false;
        }
        data += piece;
        size -= piece;
    }
    return true;
}

bool PendingFile::close() {
    // A file system may report only when the file is closed that it could
    // not store what was written (a network share, a quota).
    if (handle_ && !CloseHandle(handle_.release()) && !failed_) {
        failure_ = fileErrorText(GetLastError());
        failed_ = true;
    }
    closed_ = true;
    return !failed_;
}

PreviousFile PendingFile::keepPrevious() {
    previousState_ = PreviousFile::Lost;
    for (const bool shortened : {false, true}) {
        DWORD error = ERROR_SUCCESS;
        for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
            const std::string name = uniqueTemporaryName(target_.replacedName(), "previous", shortened);
            if (CreateHardLinkA(name.c_str(), target_.replacedName().c_str(), nullptr)) {
                previous_ = name;
                return previousState_ = PreviousFile::Kept;
            }
            error = GetLastError();
            if (error == ERROR_FILE_NOT_FOUND) {
                return previousState_ = PreviousFile::None;
            }
            if (error != ERROR_ALREADY_EXISTS) {
                break;
            }
        }
        if (!mayBeNameTooLong(error)) {
            break; // no second name here: the commit cannot be undone
        }
    }
    return previousState_;
}

bool PendingFile::commit() {
    if (!closed_ || failed_) {
        return false;
    }
    if (!temporary_.empty() &&
        !MoveFileExA(temporary_.c_str(), target_.replacedName().c_str(), MOVEFILE_REPLACE_EXISTING)) {
        failure_ = fileErrorText(GetLastError());
        return false;
    }
    committed_ = true;
    return true;
}

bool PendingFile::rollBack() {
    if (!committed_ || temporary_.empty()) {
        return false;
    }
    switch (previousState_) {
    case PreviousFile::Kept:
        if (!MoveFileExA(previous_.c_str(), target_.replacedName().c_str(), MOVEFILE_REPLACE_EXISTING)) {
            return false;
        }
        previous_.clear();
        return true;
    case PreviousFile::None:
        return DeleteFileA(target_.replacedName().c_str()) != FALSE;
    case PreviousFile::Lost:
        break;
    }
    return false;
}
