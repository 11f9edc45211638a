// What the export does to the files already at its output names: links are
// written through, anything but a regular file is refused with a reason,
// temporaries are never shared or written through a link, a locked folder
// gets its document written in place, and a failed move leaves the old
// document with its old side file.

#include "support/DocumentRuns.h"
#include "support/ExportHarness.h"

#include "plugin/PendingFile.h"
#include "plugin/TemporaryNames.h"

#include <filesystem>
#include <functional>
#include <windows.h>

// Links, pipes, devices, file modes, immutable files, child processes and the
// stand-in's fault switches: the POSIX build only.
#if !defined(_WIN32)
#include "support/ChildProcess.h"
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <orvex_platform/Faults.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using orvex_host::MessageKind;
using namespace orvex_test;
namespace fs = std::filesystem;

namespace {

// No temporary and no kept previous file is left behind.
bool noTemporaryIn(const std::string& directory) {
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (entry.path().filename().string().find(".orvex-") != std::string::npos) {
            return false;
        }
    }
    return true;
}

std::string failureOf(const std::string& path, const std::string& reason) {
    return "orvexExport: Failed to write file (" + path + "): " + reason;
}

std::vector<ShapeBlob> oneBlob(uint8_t fill) {
    std::vector<ShapeBlob> blobs;
    blobs.push_back(makeBlob(1, 6, fill));
    return blobs;
}

MStatus writeWithOneBlob(const std::string& path, uint8_t fill = 0x5a) {
    std::vector<ShapeBlob> blobs = oneBlob(fill);
    return writeDocument(documentAt(path), blobs);
}

#if !defined(_WIN32)
// How many bytes a name in `folder` may have with `ending` bytes after it,
// as Windows counts: the whole path shorter than MAX_PATH.
std::size_t roomForName(const std::string& folder, std::size_t ending) {
    return MAX_PATH - 1 - (folder.size() + 1) - ending;
}

// Marks a file immutable, so that not even the superuser may open it for
// writing or replace it (a directory: add or remove entries); undone when the
// object goes away. Skips the test
// where the file system or the process cannot do that.
class ImmutableFile {
public:
    explicit ImmutableFile(const std::string& path) : path_(path) { ok_ = setFlag(true); }
    ~ImmutableFile() {
        if (ok_) {
            setFlag(false);
        }
    }
    bool ok() const { return ok_; }

private:
    bool setFlag(bool on) {
        int fd = ::open(path_.c_str(), O_RDONLY);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }
    std::string path_;
    bool ok_ = false;
};

#endif

} // namespace

class OutputFiles : public ExportTest {};

#if !defined(_WIN32)
TEST_F(OutputFiles, LinkedDocumentAndSideFileAreWrittenThroughTheirLinks) {
    const std::string real = workDir() + "/real";
    fs::create_directories(real);
    const std::string path = workDir() + "/level.xml";
    writeFileBytes(real + "/level.xml", "old document");
    writeFileBytes(real + "/level.xml.shapes", "old side file");
    fs::create_symlink(real + "/level.xml", path);
    fs::create_symlink("real/level.xml.shapes", path + ".shapes"); // relative to the link's directory

    ASSERT_EQ(writeWithOneBlob(path), MS::kSuccess);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_TRUE(fs::is_symlink(path + ".shapes"));
    EXPECT_NE(readFile(real + "/level.xml").find("externalShapesFile=\"level.xml.shapes\""),
              std::string::npos);
    EXPECT_EQ(readFile(real + "/level.xml.shapes").size(), 8u + 8 + 6);
    EXPECT_TRUE(noTemporaryIn(workDir()));
    EXPECT_TRUE(noTemporaryIn(real));
}
#endif

// Each output that cannot be written fails before anything is written, with
// an error that names the file and the reason; what stood there stays.
TEST_F(OutputFiles, EveryRefusedOutputNamesTheFileAndTheReason) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> arrange; // path: the output that is refused
        const char* reason;
    };
    const std::string notRegular = "it is not a regular file (a device, pipe or socket)";
    const std::vector<Case> cases = {
        {"missing folder", [](const std::string&) {}, "its folder does not exist"},
        {"directory", [](const std::string& p) { fs::create_directories(p); }, "it is a directory"},
#if !defined(_WIN32)
        {"link to a full device", [](const std::string& p) { fs::create_symlink("/dev/full", p); },
         notRegular.c_str()},
        {"link to nothing", [](const std::string& p) { fs::create_symlink("nowhere", p); },
         "it is a link to a file that does not exist"},
        {"link to itself", [](const std::string& p) { fs::create_symlink(fs::path(p).filename(), p); },
         "it is a link that leads round in a circle"},
#endif
        {"name too long", [](const std::string&) {}, "the name is too long"},
    };
    for (const bool side : {false, true}) {
        for (const Case& c : cases) {
            if (side && std::string(c.what) == "missing folder") {
                continue; // the document, in the same folder, is refused first
            }
            SCOPED_TRACE(std::string(c.what) + (side ? " (side file)" : " (document)"));
            orvex_host::clearMessages();
            std::string folder = workDir() + "/" + c.what;
            // A name too long is one of MAX_PATH bytes or more, as Windows
            // counts: for the side file, the document's name just fits.
            const size_t longest = MAX_PATH - 1 - (folder.size() + 1) - std::string(".xml").size();
            std::string name = std::string(c.what) == "name too long"
                                   ? std::string(side ? longest : MAX_PATH, 'n')
                                   : "level";
            const std::string path = folder + "/" + name + ".xml";
            if (std::string(c.what) != "missing folder") {
                fs::create_directories(folder);
            }
            const std::string refused = side ? path + ".shapes" : path;
            c.arrange(refused);
            if (side && fs::is_directory(folder)) {
                writeFileBytes(path, "previous document");
            }
            EXPECT_EQ(writeWithOneBlob(path), MS::kFailure);
            EXPECT_EQ(messagesOf(MessageKind::Error),
                      (std::vector<std::string>{failureOf(refused, c.reason)}));
            if (side && fs::is_directory(folder)) {
                EXPECT_EQ(readFile(path), "previous document");
                EXPECT_TRUE(noTemporaryIn(folder));
            }
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    }
#if !defined(_WIN32)
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
#endif
}

#if !defined(_WIN32)
TEST_F(OutputFiles, APipeIsRefusedWithoutWaitingForIt) {
    const std::string path = workDir() + "/level.xml";
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    // A reader keeps the pipe open, so that writing into it would not wait.
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(writeWithOneBlob(path), MS::kFailure);
    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0); // nothing went into the pipe
    ::close(reader);
    EXPECT_EQ(
        messagesOf(MessageKind::Error),
        (std::vector<std::string>{failureOf(path, "it is not a regular file (a device, pipe or socket)")}));
    EXPECT_TRUE(fs::is_fifo(path));
    EXPECT_FALSE(fileExists(path + ".shapes"));
}
#endif

#if !defined(_WIN32)
TEST_F(OutputFiles, ASideFileThatIsTheDocumentIsRefusedBeforeAnythingIsWritten) {
    const std::string path = workDir() + "/level.xml";
    writeFileBytes(path, "previous document");
    fs::create_symlink("level.xml", path + ".shapes");
    EXPECT_EQ(writeWithOneBlob(path), MS::kFailure);
    EXPECT_EQ(messagesOf(MessageKind::Error),
              (std::vector<std::string>{failureOf(path + ".shapes", "it is the document itself")}));
    EXPECT_EQ(readFile(path), "previous document");
    EXPECT_TRUE(fs::is_symlink(path + ".shapes"));
    EXPECT_TRUE(noTemporaryIn(workDir()));

    // A second name of the same file (a hard link) is the document too.
    fs::remove(path + ".shapes");
    fs::create_hard_link(path, path + ".shapes");
    EXPECT_EQ(writeWithOneBlob(path), MS::kFailure);
    EXPECT_EQ(readFile(path), "previous document");
}
#endif

#if !defined(_WIN32)
TEST_F(OutputFiles, WhatStandsAtATemporaryNameIsLeftAlone) {
    const std::string path = workDir() + "/level.xml";
    const std::string victim = workDir() + "/victim";
    writeFileBytes(victim, "someone else's file");
    // A directory and links where a temporary of a fixed name would go.
    fs::create_directories(path + ".orvex-partial");
    fs::create_symlink(victim, path + ".shapes.orvex-partial");
    ASSERT_EQ(writeWithOneBlob(path), MS::kSuccess);
    EXPECT_TRUE(fs::is_directory(path + ".orvex-partial"));
    EXPECT_TRUE(fs::is_symlink(path + ".shapes.orvex-partial"));
    EXPECT_EQ(readFile(victim), "someone else's file");
    EXPECT_EQ(readFile(path + ".shapes").size(), 8u + 8 + 6);
}
#endif

TEST_F(OutputFiles, TwoWritersOfOneFileNeverMixTheirBytes) {
    const std::string path = workDir() + "/level.xml";
    PendingFile first(path);
    PendingFile second(path);
    ASSERT_TRUE(first.examine() && second.examine());
    ASSERT_TRUE(first.create() && second.create());
    const std::string long1(5000, '1');
    const std::string short2(10, '2');
    ASSERT_TRUE(first.writeText(long1) && second.writeText(short2));
    ASSERT_TRUE(first.close() && second.close());
    ASSERT_TRUE(second.commit());
    EXPECT_EQ(readFile(path), short2);
    ASSERT_TRUE(first.commit());
    EXPECT_EQ(readFile(path), long1);
    EXPECT_TRUE(noTemporaryIn(workDir()));
}

#if !defined(_WIN32)
TEST_F(OutputFiles, ALockedFolderGetsItsFilesWrittenInPlace) {
    const std::string folder = workDir() + "/locked";
    fs::create_directories(folder);
    const std::string path = folder + "/level.xml";
    writeFileBytes(path, "previous document");
    writeFileBytes(path + ".shapes", "previous side file");
    {
        ImmutableFile locked(folder); // takes no new file, but its files stay writable
        if (!locked.ok()) {
            GTEST_SKIP() << "cannot lock a folder here";
        }
        ASSERT_EQ(writeWithOneBlob(path), MS::kSuccess)
            << (orvex_host::messages().empty() ? "" : orvex_host::messages().back().text);
        EXPECT_NE(readFile(path).find("externalShapesFile=\"level.xml.shapes\""), std::string::npos);
        EXPECT_EQ(readFile(path + ".shapes").size(), 8u + 8 + 6);

        // A file that is not there yet cannot be made in such a folder.
        const std::string fresh = folder + "/fresh.xml";
        EXPECT_EQ(writeWithOneBlob(fresh), MS::kFailure);
        EXPECT_EQ(messagesOf(MessageKind::Error).back(), failureOf(fresh, "it is not writable"));
    }
    EXPECT_TRUE(noTemporaryIn(folder));
}
#endif

#if !defined(_WIN32)
// The side file moves into place first; when the document cannot follow,
// the side file goes back, so the old document keeps its old side file.
TEST_F(OutputFiles, AFailedMoveLeavesTheOldPair) {
    const std::string path = workDir() + "/level.xml";
    ASSERT_EQ(writeWithOneBlob(path, 0x11), MS::kSuccess);
    const std::string oldDocument = readFile(path);
    const std::string oldSide = readFile(path + ".shapes");
    orvex_host::clearMessages();
    orvex_platform::failMovesOnto(path.c_str(), 5);
    EXPECT_EQ(writeWithOneBlob(path, 0x22), MS::kFailure);
    EXPECT_EQ(messagesOf(MessageKind::Error),
              (std::vector<std::string>{failureOf(path, "it is not writable")}));
    EXPECT_EQ(readFile(path), oldDocument);
    EXPECT_EQ(readFile(path + ".shapes"), oldSide);
    EXPECT_TRUE(noTemporaryIn(workDir()));

    // Without an old side file, the new one is taken away again, and there
    // is nothing to say about one (also where the side file's name is too
    // long for a plain temporary's name and the document's is not).
    const std::size_t plainEnding =
        temporaryName("x", "partial", GetCurrentProcessId(), 1000, false).size() - std::string("x").size();
    const std::string tight = std::string(roomForName(workDir(), plainEnding + 3) - 4, 'f') + ".xml";
    for (const std::string& name : {std::string("fresh.xml"), tight}) {
        const std::string fresh = workDir() + "/" + name;
        writeFileBytes(fresh, "old document without shapes");
        orvex_platform::failMovesOnto(fresh.c_str(), 5);
        orvex_host::clearMessages();
        EXPECT_EQ(writeWithOneBlob(fresh), MS::kFailure);
        EXPECT_EQ(messagesOf(MessageKind::Error),
                  (std::vector<std::string>{failureOf(fresh, "it is not writable")}));
        EXPECT_EQ(readFile(fresh), "old document without shapes");
        EXPECT_FALSE(fileExists(fresh + ".shapes"));
        EXPECT_TRUE(noTemporaryIn(workDir()));
    }
}
#endif

#if !defined(_WIN32)
TEST_F(OutputFiles, DocumentThatCannotBeOpenedForWritingStaysWithItsSideFile) {
    const std::string path = workDir() + "/level.xml";
    writeFileBytes(path, "protected document");
    writeFileBytes(path + ".shapes", "previous side file");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ImmutableFile immutable(path); // read-only alone does not stop the superuser
    if (::geteuid() == 0 && !immutable.ok()) {
        GTEST_SKIP() << "cannot make a file unwritable for this user here";
    }
    EXPECT_EQ(writeWithOneBlob(path), MS::kFailure);
    EXPECT_EQ(messagesOf(MessageKind::Error),
              (std::vector<std::string>{failureOf(path, "it is not writable")}));
    EXPECT_EQ(readFile(path), "protected document");
    EXPECT_EQ(readFile(path + ".shapes"), "previous side file");
    EXPECT_TRUE(noTemporaryIn(workDir()));
}
#endif

#if !defined(_WIN32)
TEST_F(OutputFiles, ReplacedFilesKeepTheirPermissions) {
    const std::string path = workDir() + "/level.xml";
    writeFileBytes(path, "old");
    writeFileBytes(path + ".shapes", "old");
    const fs::perms shared =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write;
    fs::permissions(path, shared);
    fs::permissions(path + ".shapes", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(writeWithOneBlob(path), MS::kSuccess);
    EXPECT_EQ(fs::status(path).permissions(), shared);
    EXPECT_EQ(fs::status(path + ".shapes").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}
#endif

#if !defined(_WIN32)

namespace {

ino_t inodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The old pair beside a second name of the old document, which keeps the old
// bytes only when the export replaces the document rather than writing it in
// place.
void writeOldPair(const std::string& path) {
    writeFileBytes(path, "previous document");
    writeFileBytes(path + ".shapes", "previous side file");
}

} // namespace

// Where no new name can be made (a folder that takes no new file, a disk
// without a free inode), every output is opened before any is emptied: an
// existing pair is written in place only when both files are there and the
// folder refuses new files; anything else fails and leaves the pair whole.
TEST_F(OutputFiles, WhereNoNewFileCanBeMadeAPairIsWrittenInPlaceOrLeftWhole) {
    const std::string path = workDir() + "/level.xml";
    writeFileBytes(path, "previous document");
    orvex_platform::failNewFiles(ERROR_ACCESS_DENIED);
    EXPECT_EQ(writeWithOneBlob(path), MS::kFailure);
    EXPECT_EQ(messagesOf(MessageKind::Error),
              (std::vector<std::string>{failureOf(path + ".shapes", "it is not writable")}));
    EXPECT_EQ(readFile(path), "previous document");

    writeOldPair(path);
    orvex_host::clearMessages();
    orvex_platform::failNewFiles(ERROR_DISK_FULL);
    EXPECT_EQ(writeWithOneBlob(path), MS::kFailure);
    EXPECT_EQ(messagesOf(MessageKind::Error),
              (std::vector<std::string>{failureOf(path, "the disk is full")}));
    EXPECT_EQ(readFile(path), "previous document");
    EXPECT_EQ(readFile(path + ".shapes"), "previous side file");

    const ino_t documentInode = inodeOf(path);
    orvex_platform::failNewFiles(ERROR_ACCESS_DENIED);
    ASSERT_EQ(writeWithOneBlob(path), MS::kSuccess);
    EXPECT_EQ(inodeOf(path), documentInode);
    EXPECT_NE(readFile(path).find("externalShapesFile"), std::string::npos);
    EXPECT_EQ(readFile(path + ".shapes").size(), 8u + 8 + 6);
    EXPECT_TRUE(noTemporaryIn(workDir()));
}

// A name too long for the temporaries' plain names gets temporaries of
// shortened names, which fit wherever the name fits: the files are still
// replaced, never written in place.
TEST_F(OutputFiles, LongNamesAreReplacedThroughTemporariesOfTheirOwnLength) {
    const std::size_t longest = roomForName(workDir(), std::string(".shapes").size());
    for (const std::size_t length : {longest - 22, longest - 14, longest - 6, longest}) {
        SCOPED_TRACE(length);
        const std::string path = workDir() + "/" + std::string(length - 4, 'n') + ".xml";
        writeOldPair(path);
        fs::create_hard_link(path, workDir() + "/second name");
        fs::create_hard_link(path + ".shapes", workDir() + "/second side");
        ASSERT_EQ(writeWithOneBlob(path), MS::kSuccess)
            << (orvex_host::messages().empty() ? "" : orvex_host::messages().back().text);
        EXPECT_NE(readFile(path).find("externalShapesFile"), std::string::npos);
        EXPECT_EQ(readFile(path + ".shapes").size(), 8u + 8 + 6);
        EXPECT_EQ(readFile(workDir() + "/second name"), "previous document");
        EXPECT_EQ(readFile(workDir() + "/second side"), "previous side file");
        EXPECT_TRUE(noTemporaryIn(workDir()));
        fs::remove(workDir() + "/second name");
        fs::remove(workDir() + "/second side");
    }
}

// A failure that a file system reports only when the file is closed fails
// the export like a failed write.
TEST_F(OutputFiles, AFailedCloseFailsTheExportAndKeepsThePair) {
    const std::string path = workDir() + "/level.xml";
    writeOldPair(path);
    orvex_platform::failCloses(ERROR_DISK_FULL);
    EXPECT_EQ(writeWithOneBlob(path), MS::kFailure);
    EXPECT_EQ(messagesOf(MessageKind::Error),
              (std::vector<std::string>{failureOf(path + ".shapes", "the disk is full")}));
    EXPECT_TRUE(messagesOf(MessageKind::Info).empty());
    EXPECT_EQ(readFile(path), "previous document");
    EXPECT_EQ(readFile(path + ".shapes"), "previous side file");
    EXPECT_TRUE(noTemporaryIn(workDir()));
}

// Past the process's file-size limit (with SIGXFSZ ignored, writes fail with
// EFBIG): the reason is named, and the pair stays.
TEST_F(OutputFiles, AFileSizeLimitIsNamedAsTheReason) {
    const std::string path = workDir() + "/level.xml";
    writeOldPair(path);
    const ChildRun run = runInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<ShapeBlob> blobs;
        blobs.push_back(makeBlob(1, 100000, 0x5a));
        return writeDocument(documentAt(path), blobs) == MS::kFailure ? 0 : 1;
    });
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(
        run.messages,
        (std::vector<std::string>{
            "// Error: " + failureOf(path + ".shapes", "it would grow past the largest file size allowed")}));
    EXPECT_EQ(readFile(path + ".shapes"), "previous side file");
    EXPECT_TRUE(noTemporaryIn(workDir()));
}

// Temporaries that killed exports left are removed by the next export to the
// same files (in plain or shortened form), but only those of processes that
// have ended, and only plain files.
TEST_F(OutputFiles, TemporariesOfEndedProcessesAreRemoved) {
    const int ended = startChild([] { return 0; });
    waitChild(ended);
    const std::string path = workDir() + "/level.xml";
    const std::size_t longName = roomForName(workDir(), std::string(".xml.shapes").size());
    const std::string longPath = workDir() + "/" + std::string(longName, 'n') + ".xml";
    const std::string dead = "-" + std::to_string(ended) + "-3";
    const std::vector<std::string> stale = {
        path + ".orvex-partial" + dead, path + ".shapes.orvex-previous" + dead,
        path + ".orvex-journal.orvex-partial" + dead,
        temporaryName(longPath, "partial", static_cast<uint32_t>(ended), 3, true)};
    const std::vector<std::string> kept = {
        path + ".orvex-partial-1-3", path + ".orvex-partial-" + std::to_string(::getpid()) + "-999999",
        path + ".other.orvex-partial" + dead,
        workDir() + "/" + std::string(longName - 22, 'n') + "~00000000.orvex-partial" + dead};
    for (const std::string& name : stale) {
        writeFileBytes(name, "left by a killed export");
    }
    for (const std::string& name : kept) {
        writeFileBytes(name, "still wanted");
    }
    fs::create_directories(path + ".orvex-previous" + dead);
    ASSERT_EQ(writeWithOneBlob(path), MS::kSuccess);
    ASSERT_EQ(writeWithOneBlob(longPath), MS::kSuccess);
    for (const std::string& name : stale) {
        EXPECT_FALSE(fileExists(name)) << name;
    }
    for (const std::string& name : kept) {
        EXPECT_TRUE(fileExists(name)) << name;
    }
    EXPECT_TRUE(fs::is_directory(path + ".orvex-previous" + dead));
}
#endif
