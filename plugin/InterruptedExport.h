#pragma once
// Puts right what an export to the same document left when it ended (was
// killed, or could not move its files) between moving its side file and its
// document into place: from its journal, the document and the side file are
// made a pair again, the new pair where both new files are there to move,
// otherwise the previous one, and the export's leftovers are removed. Says
// what it did, naming the files. Called with the document's ExportLock held.

#include "plugin/CommitJournal.h"

#include <string>
#include <vector>

struct InterruptedExport {
    // The pair could not be put right: the journal's record and the names it
    // keeps on disk for a later try, which an export that then replaces both
    // files makes obsolete.
    bool unresolved = false;
    CommitRecord record;
    std::string journalPath;
    std::vector<std::string> leftovers;
};

// `tried` is what an earlier call of this export found: a journal that could
// not be put right then is not tried (nor reported) again.
InterruptedExport putRightInterruptedExport(const std::string& documentTarget,
                                            const InterruptedExport& tried = InterruptedExport());

// Once this export has moved its own pair into place, the leftovers and the
// journal of an interrupted export that could not be put right are of no
// more use.
void removeObsoleteLeftovers(const InterruptedExport& interrupted);
