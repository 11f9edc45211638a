#include "plugin/InterruptedExport.h"

#include "plugin/CommitJournal.h"
#include "plugin/FileIdentity.h"

#include <maya/MGlobal.h>

#include <windows.h>

namespace {

enum class Outcome { AlreadyPaired, Completed, PutBack, Unresolved };

bool isNew(const JournalFile& file) {
    FileIdentity now;
    return identityAt(file.target, now) && now == file.written;
}

bool moveOver(const std::string& from, const std::string& to) {
    return !from.empty() && MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// The side file back as it was before the interrupted export.
bool putBackSideFile(const CommitRecord& record) {
    switch (record.previous) {
    case PreviousFile::Kept:
        return moveOver(record.previousPath, record.sideFile.target);
    case PreviousFile::None:
        return DeleteFileA(record.sideFile.target.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
    case PreviousFile::Lost:
        break;
    }
    return false;
}

// The side file moves into place first, so a new document with the old
// side file means the side file was put back, or changed since; a new side
// file with the old document means the document did not follow. The new
// pair is preferred: the interrupted export had written both files whole.
Outcome pairUp(const CommitRecord& record) {
    const bool documentIsNew = isNew(record.document);
    const bool sideFileIsNew = isNew(record.sideFile);
    if (documentIsNew == sideFileIsNew) {
        return Outcome::AlreadyPaired;
    }
    if (documentIsNew) {
        return moveOver(record.sideFile.temporary, record.sideFile.target) ? Outcome::Completed
                                                                           : Outcome::Unresolved;
    }
    if (moveOver(record.document.temporary, record.document.target)) {
        return Outcome::Completed;
    }
    return putBackSideFile(record) ? Outcome::PutBack : Outcome::Unresolved;
}

void removeIfThere(const std::string& name) {
    if (!name.empty()) {
        DeleteFileA(name.c_str());
    }
}

const char* outcomeText(Outcome outcome) {
    switch (outcome) {
    case Outcome::AlreadyPaired:
        return "Cleared up after an interrupted export: its document and side file were already a pair";
    case Outcome::Completed:
        return "Completed an interrupted export: its new document and side file are now in place";
    case Outcome::PutBack:
        return "Undid an interrupted export: the previous document and side file are back in place";
    case Outcome::Unresolved:
        break;
    }
    return "Could not put right an interrupted export: the document and the side file are not a pair";
}

void report(Outcome outcome, const CommitRecord& record) {
    const std::string text = std::string("orvexExport: ") + outcomeText(outcome) + " (" +
                             record.document.target + ", " + record.sideFile.target + ")";
    if (outcome == Outcome::Unresolved) {
        MGlobal::displayError(text.c_str());
    } else {
        MGlobal::displayWarning(text.c_str());
    }
}

} // namespace

InterruptedExport putRightInterruptedExport(const std::string& documentTarget,
                                            const InterruptedExport& tried) {
    InterruptedExport result;
    CommitJournal journal(documentTarget);
    CommitRecord record;
    const CommitJournal::Found found = journal.read(record);
    result.journalPath = journal.path();
    if (found == CommitJournal::Found::Nothing) {
        return result;
    }
    if (found == CommitJournal::Found::Unreadable) {
        // Journals are written whole, so this one is no journal of ours.
        MGlobal::displayWarning(
            ("orvexExport: Removed an unreadable record of an interrupted export (" + journal.path() + ")")
                .c_str());
        journal.remove();
        return result;
    }
    result.leftovers = {record.document.temporary, record.sideFile.temporary, record.previousPath};
    if (tried.unresolved && tried.leftovers == result.leftovers) {
        return tried;
    }
    const Outcome outcome = pairUp(record);
    report(outcome, record);
    if (outcome == Outcome::Unresolved) {
        result.unresolved = true;
        result.record = record;
        return result;
    }
    for (const std::string& leftover : result.leftovers) {
        removeIfThere(leftover);
    }
    result.leftovers.clear();
    journal.remove();
    return result;
}

void removeObsoleteLeftovers(const InterruptedExport& interrupted) {
    if (!interrupted.unresolved) {
        return;
    }
    for (const std::string& leftover : interrupted.leftovers) {
        removeIfThere(leftover);
    }
    removeIfThere(interrupted.journalPath);
}
