#include "plugin/CommitJournal.h"

#include "plugin/TemporaryNames.h"

#include <vector>
#include <windows.h>

namespace {

const char kVersion[] = "orvex-journal-1";
const char kEnd[] = "end";
// A journal holds a few names; anything larger is not one.
const DWORD kLargestJournal = 1u << 16;

const char* previousText(PreviousFile previous) {
    switch (previous) {
    case PreviousFile::Kept:
        return "kept";
    case PreviousFile::Lost:
        return "lost";
    case PreviousFile::None:
        break;
    }
    return "none";
}

bool parsePrevious(const std::string& text, PreviousFile& previous) {
    for (const PreviousFile kind : {PreviousFile::None, PreviousFile::Kept, PreviousFile::Lost}) {
        if (text == previousText(kind)) {
            previous = kind;
            return true;
        }
    }
    return false;
}

// A name as the journal keeps it, and back: without the folder where it
// lies in the journal's own folder.
std::string storedName(const std::string& name, const std::string& folder) {
    return !name.empty() && folderOf(name) == folder ? nameAfterFolder(name) : name;
}

std::string loadedName(const std::string& name, const std::string& folder) {
    return name.empty() || !folderOf(name).empty() ? name : folder + name;
}

std::string recordText(const CommitRecord& record, const std::string& folder) {
    const std::vector<std::string> fields = {kVersion,
                                             storedName(record.document.target, folder),
                                             storedName(record.document.temporary, folder),
                                             identityText(record.document.written),
                                             storedName(record.sideFile.target, folder),
                                             storedName(record.sideFile.temporary, folder),
                                             identityText(record.sideFile.written),
                                             previousText(record.previous),
                                             storedName(record.previousPath, folder),
                                             kEnd};
    std::string text;
    for (const std::string& field : fields) {
        text += field;
        text += '\0';
    }
    return text;
}

bool parseRecord(const std::string& text, const std::string& folder, CommitRecord& record) {
    std::vector<std::string> fields;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\0', start);
        if (end == std::string::npos) {
            return false;
        }
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (fields.size() != 10 || fields[0] != kVersion || fields[9] != kEnd) {
        return false;
    }
    record.document = {loadedName(fields[1], folder), loadedName(fields[2], folder), {}};
    record.sideFile = {loadedName(fields[4], folder), loadedName(fields[5], folder), {}};
    record.previousPath = loadedName(fields[8], folder);
    return !record.document.target.empty() && !record.sideFile.target.empty() &&
           parseIdentity(fields[3], record.document.written) &&
           parseIdentity(fields[6], record.sideFile.written) && parsePrevious(fields[7], record.previous);
}

// The whole journal at the name; false when there is none to read there.
bool readWhole(const std::string& path, std::string& text, bool& unreadable) {
    const UniqueHandle file = adoptHandle(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        const DWORD error = GetLastError();
        unreadable = error != ERROR_FILE_NOT_FOUND && !mayBeNameTooLong(error);
        return false;
    }
    const DWORD size = GetFileSize(file.get(), nullptr);
    DWORD got = 0;
    text.assign(size == INVALID_FILE_SIZE || size > kLargestJournal ? 0 : size, '\0');
    unreadable = size == INVALID_FILE_SIZE || size > kLargestJournal ||
                 !ReadFile(file.get(), &text[0], size, &got, nullptr) || got != size;
    return true;
}

} // namespace

CommitJournal::CommitJournal(std::string documentTarget)
    : documentTarget_(std::move(documentTarget)), path_(journalName(documentTarget_, false)) {}

CommitJournal::Found CommitJournal::read(CommitRecord& record) {
    for (const bool shortened : {false, true}) {
        const std::string path = journalName(documentTarget_, shortened);
        std::string text;
        bool unreadable = false;
        if (readWhole(path, text, unreadable) || unreadable) {
            path_ = path;
            return !unreadable && parseRecord(text, folderOf(path), record) ? Found::Record
                                                                            : Found::Unreadable;
        }
    }
    return Found::Nothing;
}

// The plain name first; where the journal cannot be written there (a name
// too long), the shortened one.
bool CommitJournal::write(const CommitRecord& record, std::string& failure) {
    for (const bool shortened : {false, true}) {
        PendingFile file(journalName(documentTarget_, shortened));
        if (file.examine() && file.create() &&
            file.writeText(recordText(record, folderOf(file.targetPath()))) && file.close() &&
            file.commit()) {
            path_ = file.targetPath();
            return true;
        }
        if (!shortened) {
            failure = file.failure();
        }
    }
    return false;
}

bool CommitJournal::remove() {
    return DeleteFileA(path_.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
}
