// Exports that end half-way (killed at any step of the write step, or
// failing to move their document after their side file) and many exports to
// one document at once: a document is never left with another export's side
// file, or the next export to it puts the pair right first and says so.

#include "support/ChildProcess.h"
#include "support/DocumentRuns.h"
#include "support/ExportHarness.h"

#include <orvex_platform/Faults.h>

#include <filesystem>

using orvex_host::MessageKind;
using namespace orvex_test;
namespace fs = std::filesystem;

namespace {

const uint32_t kBlobSize = 64;

// Exports a pair tagged with one letter: the document's root carries it as
// its name and every byte of the side file's blob is the letter.
MStatus exportPair(const std::string& path, char tag, bool shapes = true) {
    ExportDocument document = documentAt(path);
    document.sceneName = std::string(1, tag);
    std::vector<ShapeBlob> blobs;
    if (shapes) {
        blobs.push_back(makeBlob(1, kBlobSize, static_cast<uint8_t>(tag)));
    }
    return writeDocument(document, blobs);
}

// What is wrong with the pair at the path: empty when the document is whole
// and names either no side file or one of its own export (or, where that is
// allowed, there is no document at all).
std::string pairProblem(const std::string& path, bool noDocumentAllowed = false) {
    if (noDocumentAllowed && !fs::exists(path)) {
        return "";
    }
    const std::string document = readFileBytes(path);
    const std::string root = "<Orvex name=\"";
    const std::size_t at = document.find(root);
    if (at == std::string::npos || document.find("</Orvex>\n") == std::string::npos) {
        return "no whole document";
    }
    const char tag = document[at + root.size()];
    if (document.find("externalShapesFile") == std::string::npos) {
        return "";
    }
    const std::string side = readFileBytes(path + ".shapes");
    if (side.size() != 16 + kBlobSize) {
        return std::string("document ") + tag + " without a whole side file";
    }
    return side[16] == tag ? "" : std::string("document ") + tag + " with side file " + side[16];
}

// Names the write step made that are still there.
std::vector<std::string> leftoversIn(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".orvex-") != std::string::npos) {
            found.push_back(entry.path().filename().string());
        }
    }
    return found;
}

bool saysInterrupted(const std::vector<std::string>& messages) {
    for (const std::string& message : messages) {
        if (message.find("interrupted export") != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

// What stood at the document before the export that is killed.
enum class Before { Pair, DocumentAlone, Nothing };

class InterruptedExports : public ExportTest {
protected:
    std::string path() const { return workDir() + "/level.xml"; }

    // The old pair 'a' (or its document alone, or nothing), then export 'b'
    // killed at the given change and, where that leaves a journal, the next
    // export killed at `recoveryStep` (0: not at all). The last run's exit
    // status.
    int killedRuns(Before before, unsigned step, unsigned recoveryStep) {
        before_ = before;
        for (const auto& entry : fs::directory_iterator(workDir())) {
            fs::remove(entry.path());
        }
        if (before != Before::Nothing) {
            EXPECT_EQ(exportPair(path(), 'a', before == Before::Pair), MS::kSuccess);
        }
        int status = runInChild([&] {
                         orvex_platform::killAtFileChange(step);
                         return exportPair(path(), 'b') ? 0 : 1;
                     }).exitStatus;
        if (recoveryStep > 0 && status == orvex_platform::kKilledExitStatus) {
            status = runInChild([&] {
                         orvex_platform::killAtFileChange(recoveryStep);
                         return exportPair(path(), 'c') ? 0 : 1;
                     }).exitStatus;
        }
        return status;
    }

    // The next export puts the pair right before anything else, even one
    // that then fails, and removes what the killed ones left.
    void expectTheNextExportPutsItRight(bool journalLeft) {
        orvex_host::clearMessages();
        orvex_platform::failWrites(ERROR_DISK_FULL);
        EXPECT_EQ(exportPair(path(), 'd'), MS::kFailure);
        orvex_platform::clearFaults();
        EXPECT_EQ(problem(), "");
        EXPECT_EQ(leftoversIn(workDir()), std::vector<std::string>{});
        std::vector<std::string> messages = messagesOf(MessageKind::Warning);
        EXPECT_EQ(saysInterrupted(messages), journalLeft);
    }

    std::string problem() const { return pairProblem(path(), before_ == Before::Nothing); }

private:
    Before before_ = Before::Pair;
};

// Every step of the write step is a place where a kill may land. Only
// between the journal and the end of the moves may the pair be mixed, and
// there the journal lets the next export complete or undo it.
TEST_F(InterruptedExports, AKillAtAnyStepLeavesAPairOrOneTheNextExportPutsRight) {
    for (const Before before : {Before::Pair, Before::DocumentAlone, Before::Nothing}) {
        unsigned step = 1;
        for (; step < 100; ++step) {
            SCOPED_TRACE("before: " + std::to_string(static_cast<int>(before)) + ", kill at change " +
                         std::to_string(step));
            const int status = killedRuns(before, step, 0);
            if (status == 0) {
                break; // the export got through every step
            }
            ASSERT_EQ(status, orvex_platform::kKilledExitStatus);
            const bool journalLeft = fileExists(path() + ".orvex-journal");
            if (!journalLeft) {
                EXPECT_EQ(problem(), "");
            }
            expectTheNextExportPutsItRight(journalLeft);
        }
        EXPECT_GT(step, 8u);
        EXPECT_LT(step, 100u);
    }
}

// The export that puts a pair right may itself be killed at any step.
TEST_F(InterruptedExports, AKillWhilePuttingAPairRightIsPutRightByTheExportAfter) {
    unsigned journals = 0;
    for (unsigned step = 1; step < 100 && killedRuns(Before::Pair, step, 0) != 0; ++step) {
        if (!fileExists(path() + ".orvex-journal")) {
            continue;
        }
        ++journals;
        for (unsigned recoveryStep = 1; recoveryStep <= 12; ++recoveryStep) {
            SCOPED_TRACE("kill at change " + std::to_string(step) + ", then at change " +
                         std::to_string(recoveryStep));
            const int status = killedRuns(Before::Pair, step, recoveryStep);
            if (status == 0) {
                EXPECT_EQ(pairProblem(path()), "");
                break;
            }
            if (!fileExists(path() + ".orvex-journal")) {
                EXPECT_EQ(pairProblem(path()), "");
            }
            expectTheNextExportPutsItRight(fileExists(path() + ".orvex-journal"));
        }
    }
    EXPECT_GE(journals, 2u);
}

// The document cannot follow its side file and the side file cannot go back
// either: the journal stays, and the next export completes the pair; where
// what it needs was taken away, it says so, and its own pair replaces the
// mixed one; a journal that is no journal is removed.
TEST_F(InterruptedExports, JournalsLeftBehindAreDealtWithByTheNextExport) {
    // Messages name the files by their full paths, links resolved.
    const std::string real = fs::canonical(workDir()).string() + "/level.xml";
    const std::string files = " (" + real + ", " + real + ".shapes)";
    auto leaveMixedPair = [&] {
        ASSERT_EQ(exportPair(path(), 'a'), MS::kSuccess);
        orvex_host::clearMessages();
        orvex_platform::failMovesOnto(path().c_str(), ERROR_ACCESS_DENIED);
        orvex_platform::failMovesOnto((path() + ".shapes").c_str(), ERROR_ACCESS_DENIED, 1);
        EXPECT_EQ(exportPair(path(), 'b'), MS::kFailure);
        orvex_platform::clearFaults();
        EXPECT_EQ(pairProblem(path()), "document a with side file b");
    };
    leaveMixedPair();
    EXPECT_EQ(messagesOf(MessageKind::Error),
              (std::vector<std::string>{
                  "orvexExport: Failed to write file (" + path() + "): it is not writable",
                  "orvexExport: Failed to write file (" + path() +
                      ".shapes): the previous side file could not be put back; the next export to the "
                      "document puts the pair right"}));
    orvex_host::clearMessages();
    orvex_platform::failWrites(ERROR_DISK_FULL);
    EXPECT_EQ(exportPair(path(), 'c'), MS::kFailure);
    orvex_platform::clearFaults();
    EXPECT_EQ(messagesOf(MessageKind::Warning),
              (std::vector<std::string>{"orvexExport: Completed an interrupted export: its new document and "
                                        "side file are now in place" +
                                        files}));
    EXPECT_EQ(pairProblem(path()), "");
    EXPECT_NE(readFile(path()).find("<Orvex name=\"b\""), std::string::npos);
    EXPECT_EQ(leftoversIn(workDir()), std::vector<std::string>{});

    leaveMixedPair();
    for (const std::string& leftover : leftoversIn(workDir())) {
        if (leftover.find("journal") == std::string::npos) {
            fs::remove(workDir() + "/" + leftover);
        }
    }
    orvex_host::clearMessages();
    EXPECT_EQ(exportPair(path(), 'c'), MS::kSuccess);
    EXPECT_EQ(
        messagesOf(MessageKind::Error),
        (std::vector<std::string>{"orvexExport: Could not put right an interrupted export: the document "
                                  "and the side file are not a pair" +
                                  files}));
    EXPECT_EQ(pairProblem(path()), "");
    EXPECT_EQ(leftoversIn(workDir()), std::vector<std::string>{});

    writeFileBytes(path() + ".orvex-journal", "not a journal");
    orvex_host::clearMessages();
    EXPECT_EQ(exportPair(path(), 'd'), MS::kSuccess);
    EXPECT_EQ(
        messagesOf(MessageKind::Warning),
        (std::vector<std::string>{"orvexExport: Removed an unreadable record of an interrupted export (" +
                                  path() + ".orvex-journal)"}));
    EXPECT_EQ(leftoversIn(workDir()), std::vector<std::string>{});
}

// Exports of different scenes to one existing document at once all succeed;
// the last to finish wins and the pair stays a pair.
TEST_F(InterruptedExports, ManyExportsToOneDocumentAtOnceAllSucceedAndLeaveAPair) {
    ASSERT_EQ(exportPair(path(), 'a'), MS::kSuccess);
    std::vector<int> children;
    for (int child = 0; child < 40; ++child) {
        children.push_back(startChild([&, child] {
            for (int run = 0; run < 3; ++run) {
                if (!exportPair(path(), static_cast<char>('A' + child))) {
                    return 1;
                }
            }
            return 0;
        }));
    }
    for (const int child : children) {
        const ChildRun run = waitChild(child);
        EXPECT_EQ(run.exitStatus, 0) << (run.messages.empty() ? "" : run.messages.back());
    }
    EXPECT_EQ(pairProblem(path()), "");
    EXPECT_EQ(leftoversIn(workDir()), std::vector<std::string>{});
}
