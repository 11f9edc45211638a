#include "plugin/PairCommit.h"

#include "plugin/CommitJournal.h"
#include "plugin/ExportLock.h"
#include "plugin/FileErrorText.h"
#include "plugin/StaleTemporaries.h"
#include "plugin/TemporaryNames.h"

namespace {

MStatus reportFailedFile(const PendingFile& file) {
    return reportWriteFailure(file.targetPath(), file.failure());
}

// Why the side file could not be put back after its document failed to
// follow; the journal stays, and the next export puts the pair right.
std::string rollBackFailure(PreviousFile previous) {
    const char* what = previous == PreviousFile::None ? "the new side file could not be removed"
                       : previous == PreviousFile::Kept
                           ? "the previous side file could not be put back"
                           : "the previous side file could not be kept to be put back";
    return std::string(what) + "; the next export to the document puts the pair right";
}

CommitRecord recordOf(const PendingFile& document, const PendingFile& sideFile) {
    return {{document.replacedName(), document.temporaryPath(), document.writtenFile()},
            {sideFile.replacedName(), sideFile.temporaryPath(), sideFile.writtenFile()},
            sideFile.previous(),
            sideFile.previousPath()};
}

// The journal once this export's pair stays where it was: removed, or where
// an interrupted export could not be put right, its record back in place.
void endUnusedJournal(CommitJournal& journal, const InterruptedExport& interrupted) {
    std::string ignored;
    if (!interrupted.unresolved || !journal.write(interrupted.record, ignored)) {
        journal.remove();
    }
}

MStatus commitWithJournal(PendingFile& document, PendingFile& sideFile,
                          const InterruptedExport& interrupted) {
    sideFile.keepPrevious();
    CommitJournal journal(document.replacedName());
    std::string failure;
    if (!journal.write(recordOf(document, sideFile), failure)) {
        return reportWriteFailure(journal.path(), failure);
    }
    if (!sideFile.commit()) {
        endUnusedJournal(journal, interrupted);
        return reportFailedFile(sideFile);
    }
    if (!document.commit()) {
        const MStatus status = reportFailedFile(document);
        if (sideFile.rollBack()) {
            endUnusedJournal(journal, interrupted);
        } else {
            reportWriteFailure(sideFile.targetPath(), rollBackFailure(sideFile.previous()));
            document.leaveForNextExport();
            sideFile.leaveForNextExport();
        }
        return status;
    }
    journal.remove();
    return MS::kSuccess;
}

// A file written in place is already there: nothing to move, nothing to undo.
MStatus commitWithoutJournal(PendingFile& document, PendingFile* sideFile) {
    if (sideFile && !sideFile->commit()) {
        return reportFailedFile(*sideFile);
    }
    if (!document.commit()) {
        const MStatus status = reportFailedFile(document);
        if (sideFile && sideFile->inPlace()) {
            reportWriteFailure(sideFile->targetPath(), "it was written in place and cannot be put back");
        }
        return status;
    }
    return MS::kSuccess;
}

} // namespace

MStatus prepareTargets(const PendingFile& document, const std::string& sideTarget,
                       InterruptedExport& earlier) {
    const ExportLock lock(document.replacedName());
    if (!lock.mayGoOn()) {
        return reportWriteFailure(document.targetPath(), lock.failure());
    }
    earlier = putRightInterruptedExport(document.replacedName());
    removeStaleTemporaries({document.replacedName(), sideTarget, journalName(document.replacedName(), false),
                            journalName(document.replacedName(), true)},
                           earlier.leftovers);
    return MS::kSuccess;
}

MStatus commitPair(PendingFile& document, PendingFile* sideFile, const InterruptedExport& earlier) {
    const ExportLock lock(document.replacedName());
    if (!lock.mayGoOn()) {
        return reportWriteFailure(document.targetPath(), lock.failure());
    }
    // Another export may have been killed since this one began.
    const InterruptedExport interrupted = putRightInterruptedExport(document.replacedName(), earlier);
    const bool journal = sideFile && !document.inPlace() && !sideFile->inPlace();
    const MStatus status = journal ? commitWithJournal(document, *sideFile, interrupted)
                                   : commitWithoutJournal(document, sideFile);
    if (status) {
        removeObsoleteLeftovers(interrupted);
    }
    return status;
}
