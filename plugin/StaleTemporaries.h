#pragma once
// Removes the temporaries that exports left beside their targets when they
// were killed before they could remove them. The process id in a
// temporary's name tells whether the export that made it still runs; the
// temporaries of a process that runs (this one included) are never touched.

#include <string>
#include <vector>

// Removes the stale temporaries of each target (a document, its side file,
// its journal), except the names in `keep`. Called with the document's
// ExportLock held and after an interrupted export was put right, so that
// nothing the journal still needs is taken away.
void removeStaleTemporaries(const std::vector<std::string>& targets, const std::vector<std::string>& keep);
