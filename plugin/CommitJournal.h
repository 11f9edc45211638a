#pragma once
// The journal of a commit: written beside the document before the first of
// its two files is moved into place, and removed once the second is, so that
// an export killed in between leaves a record of what it was doing. It names
// both targets, both temporaries and the identity of each new file, and the
// second name of the side file it replaces, so that the next export to the
// same document can tell which of the two files are new and complete or undo
// the pair.
//
// It is one small file of fields that end in a zero byte (names cannot hold
// one): a version line, the document's target, temporary and new identity,
// the same for the side file, what became of the previous side file ("none",
// "kept", "lost") and its second name, and "end". A name in the journal's own
// folder is written without the folder, so that the record holds however the
// next export spells the folder. It is written under a temporary name and
// moved into place, so that it is whole or not there at all.

#include "plugin/FileIdentity.h"
#include "plugin/PendingFile.h"

#include <string>

struct JournalFile {
    std::string target;
    std::string temporary;
    FileIdentity written;
};

struct CommitRecord {
    JournalFile document;
    JournalFile sideFile;
    PreviousFile previous = PreviousFile::None;
    std::string previousPath;
};

class CommitJournal {
public:
    explicit CommitJournal(std::string documentTarget);

    enum class Found { Nothing, Record, Unreadable };
    // The record an earlier export left beside the document.
    Found read(CommitRecord& record);
    // Writes the record whole or not at all; false with the reason.
    bool write(const CommitRecord& record, std::string& failure);
    // Removes the journal; true when none is left.
    bool remove();
    // Where the journal was found or written (its plain name before that).
    const std::string& path() const { return path_; }

private:
    std::string documentTarget_;
    std::string path_;
};
