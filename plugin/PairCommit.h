#pragma once
// How the document and its side file reach their targets so that a document
// is never left with another export's side file. Under the document's
// ExportLock, before anything is written, what an interrupted export left is
// put right and stale temporaries are removed; once both files are written,
// the side file and then the document are moved into place, with a journal
// on disk from before the first move until after the second (CommitJournal),
// so that an export killed between them is completed or undone by the next
// export to the same document. Where a file is written in place there is no
// move and no journal.

#include "plugin/InterruptedExport.h"
#include "plugin/PendingFile.h"

#include <maya/MStatus.h>

#include <string>

// Before the files are created. `sideTarget` is the side file's name, also
// when this export writes none. Shows an error and fails only where the
// document's lock cannot be had.
MStatus prepareTargets(const PendingFile& document, const std::string& sideTarget,
                       InterruptedExport& earlier);

// Moves the written files into place (`sideFile` is null without shapes).
// Every failure shows an error naming the file and the reason; where the
// document cannot follow its side file, the side file is put back, or where
// that fails, left with the journal for the next export.
MStatus commitPair(PendingFile& document, PendingFile* sideFile, const InterruptedExport& earlier);
