// The Windows file calls: dispositions, reads and writes, positions, times,
// handles, the per-thread last error, the calls on names (attributes, moves,
// deletes, hard links), searches, named mutexes and processes. The Windows
// build runs them against the real API, which the POSIX build's stand-in must
// match; what only the stand-in has (fault switches) or only POSIX makes
// (links, pipes, devices, modes, child processes) is tested on the POSIX
// build alone.
#include "support/TempDirectory.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <windows.h>

#if !defined(_WIN32)
#include "support/ChildProcess.h"
#include <fcntl.h>
#include <orvex_platform/Faults.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using orvex_test::readFileBytes;
using orvex_test::writeFileBytes;

class FileCalls : public ::testing::Test {
protected:
#if !defined(_WIN32)
    void TearDown() override {
        orvex_platform::clearFaults();
    }
#endif

    static HANDLE openForWrite(const std::string& path) {
        return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    static HANDLE openForRead(const std::string& path, DWORD flags = FILE_ATTRIBUTE_NORMAL) {
        return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, flags,
                           nullptr);
    }
    static BOOL writeText(HANDLE file, const std::string& text, DWORD& written) {
        return WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }

    orvex_test::TempDirectory dir;
};

TEST_F(FileCalls, CreateAlwaysCreatesOrTruncates) {
    const std::string path = dir / "a.txt";
    writeFileBytes(path, "previous content");
    HANDLE file = openForWrite(path);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(readFileBytes(path), "");
    DWORD written = 0;
    EXPECT_TRUE(writeText(file, "new", written));
    EXPECT_EQ(written, 3u);
    // The end moves to the position, cutting the file.
    EXPECT_EQ(SetFilePointer(file, 1, nullptr, FILE_BEGIN), 1u);
    EXPECT_TRUE(SetEndOfFile(file));
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(readFileBytes(path), "n");

    file = openForWrite(dir / "created.txt");
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_EQ(readFileBytes(dir / "created.txt"), "");
}

TEST_F(FileCalls, OpenFailuresSetWindowsErrors) {
    EXPECT_EQ(openForRead(dir / "missing.txt"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(openForWrite(dir / "no/such/dir/a.txt"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
#if !defined(_WIN32)
    std::filesystem::create_symlink("loop", dir / "loop");
    EXPECT_EQ(openForWrite(dir / "loop"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_CANT_RESOLVE_FILENAME);
#endif

    // Disposition 0 is refused even for a file that exists.
    writeFileBytes(dir / "a.txt", "x");
    EXPECT_EQ(CreateFileA((dir / "a.txt").c_str(), 0, 0, nullptr, 0, FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(FileCalls, DirectoryOpensOnlyWithBackupSemantics) {
    EXPECT_EQ(openForRead(dir.path()), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    const HANDLE directory = openForRead(dir.path(), FILE_FLAG_BACKUP_SEMANTICS);
    ASSERT_NE(directory, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(directory));
}

TEST_F(FileCalls, ReadStopsAtEndWithoutError) {
    writeFileBytes(dir / "a.txt", "abcd");
    const HANDLE file = openForRead(dir / "a.txt");
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char buffer[10] = {};
    DWORD got = 99;
    EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &got, nullptr));
    EXPECT_EQ(got, 4u);
    EXPECT_EQ(std::string(buffer, got), "abcd");
    EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &got, nullptr));
    EXPECT_EQ(got, 0u);
    CloseHandle(file);
}

TEST_F(FileCalls, HandlesOnlyDoWhatTheyWereOpenedFor) {
    const HANDLE writer = openForWrite(dir / "a.txt");
    char buffer[4];
    DWORD count = 0;
    EXPECT_FALSE(ReadFile(writer, buffer, sizeof buffer, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    CloseHandle(writer);

    const HANDLE reader = openForRead(dir / "a.txt");
    EXPECT_FALSE(writeText(reader, "x", count));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    CloseHandle(reader);
}

TEST_F(FileCalls, FilePointerAndSize) {
    writeFileBytes(dir / "a.txt", "0123456789");
    const HANDLE file = openForRead(dir / "a.txt");
    EXPECT_EQ(GetFileSize(file, nullptr), 10u);
    EXPECT_EQ(SetFilePointer(file, 4, nullptr, FILE_BEGIN), 4u);
    EXPECT_EQ(SetFilePointer(file, 2, nullptr, FILE_CURRENT), 6u);
    // Past the end is allowed; before the start is not and leaves the position.
    EXPECT_EQ(SetFilePointer(file, 50, nullptr, FILE_BEGIN), 50u);
    EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 50u);
    CloseHandle(file);
}

#if !defined(_WIN32)
TEST_F(FileCalls, FullDiskIsErrorDiskFull) {
    const HANDLE full = openForWrite("/dev/full");
    ASSERT_NE(full, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_FALSE(writeText(full, "data", written));
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    CloseHandle(full);

    const HANDLE file = openForWrite(dir / "a.txt");
    orvex_platform::failWrites(ERROR_DISK_FULL);
    EXPECT_FALSE(writeText(file, "data", written));
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    EXPECT_EQ(written, 0u);
    orvex_platform::failWrites(0);
    EXPECT_TRUE(writeText(file, "ok", written));
    // A failure the file system reports only on closing: the handle is gone
    // all the same.
    orvex_platform::failCloses(ERROR_DISK_FULL);
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(readFileBytes(dir / "a.txt"), "ok");

    // No free inode: nothing new, but existing files open for writing.
    orvex_platform::failNewFiles(ERROR_DISK_FULL);
    EXPECT_EQ(openForWrite(dir / "new.txt"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    EXPECT_FALSE(CreateHardLinkA((dir / "b.txt").c_str(), (dir / "a.txt").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    const HANDLE existing = openForWrite(dir / "a.txt");
    EXPECT_NE(existing, INVALID_HANDLE_VALUE);
    CloseHandle(existing);
    EXPECT_FALSE(std::filesystem::exists(dir / "new.txt"));
}

TEST_F(FileCalls, ReadFaultHitsOnlyTheNextRead) {
    writeFileBytes(dir / "a.txt", "abc");
    const HANDLE file = openForRead(dir / "a.txt");
    char buffer[3];
    DWORD got = 0;
    orvex_platform::failNextRead(ERROR_FILE_CORRUPT);
    EXPECT_FALSE(ReadFile(file, buffer, sizeof buffer, &got, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_FILE_CORRUPT);
    EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &got, nullptr));
    EXPECT_EQ(got, 3u);
    CloseHandle(file);
}

#endif

TEST_F(FileCalls, LastWriteTimeCountsFrom1601) {
    const std::string path = dir / "a.txt";
    writeFileBytes(path, "x");
    ASSERT_TRUE(orvex_test::setLastWriteTime(path, 1000000000, 500000000));
    const HANDLE file = openForRead(path);
    FILETIME written{};
    ASSERT_TRUE(GetFileTime(file, nullptr, nullptr, &written));
    CloseHandle(file);
    const std::uint64_t units =
        static_cast<std::uint64_t>(written.dwHighDateTime) << 32 | written.dwLowDateTime;
    // (10^9 s + 11644473600 s from 1601 to 1970) * 10^7 + 0.5 s in 100-ns units.
    EXPECT_EQ(units, 126444736005000000ull);
}

// A handle that reads or writes must share that with every other such
// handle of its file; a handle only to query shares with all. A file open
// without FILE_SHARE_DELETE is neither renamed nor deleted.
TEST_F(FileCalls, ShareModesDecideWhichHandlesMayOpenBesideOthers) {
    const std::string path = dir / "a.txt";
    writeFileBytes(path, "abc");
    const HANDLE reader = openForRead(path);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    const HANDLE secondReader = openForRead(path);
    EXPECT_NE(secondReader, INVALID_HANDLE_VALUE);
    EXPECT_EQ(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(openForWrite(path), INVALID_HANDLE_VALUE); // nor is it emptied
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(readFileBytes(path), "abc");
    const HANDLE query = CreateFileA(path.c_str(), 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(query, INVALID_HANDLE_VALUE);
    CloseHandle(query);
    EXPECT_FALSE(DeleteFileA(path.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_FALSE(MoveFileExA(path.c_str(), (dir / "b.txt").c_str(), 0));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    CloseHandle(secondReader);
    CloseHandle(reader);
    const HANDLE writer = openForWrite(path);
    EXPECT_NE(writer, INVALID_HANDLE_VALUE);
    CloseHandle(writer);
}

// A move does not replace a file while any handle is open on it, not even
// one only to query it.
TEST_F(FileCalls, AFileWithAnOpenHandleIsNotReplaced) {
    writeFileBytes(dir / "new", "new");
    writeFileBytes(dir / "old", "old");
    const HANDLE query =
        CreateFileA((dir / "old").c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(query, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(MoveFileExA((dir / "new").c_str(), (dir / "old").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(readFileBytes(dir / "old"), "old");
    CloseHandle(query);
    EXPECT_TRUE(MoveFileExA((dir / "new").c_str(), (dir / "old").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(readFileBytes(dir / "old"), "new");
}

// Most calls leave the last error alone when they succeed; a successful open
// sets it, to ERROR_ALREADY_EXISTS when CREATE_ALWAYS replaced a file.
TEST_F(FileCalls, SuccessKeepsTheLastErrorExceptForOpens) {
    EXPECT_EQ(openForRead(dir / "missing.txt"), INVALID_HANDLE_VALUE);
    const HANDLE created = openForWrite(dir / "a.txt");
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_EQ(openForRead(dir / "missing.txt"), INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(writeText(created, "x", written));
    EXPECT_TRUE(CloseHandle(created));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    const HANDLE replaced = openForWrite(dir / "a.txt");
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    CloseHandle(replaced);
    const HANDLE reader = openForRead(dir / "a.txt");
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    CloseHandle(reader);
}

// Names are handed over as byte strings of fewer than MAX_PATH bytes (wine
// takes one byte more, so the test's long name is well past the limit).
TEST_F(FileCalls, NamesPastMaxPathAreTooLong) {
    const std::string longest = dir / std::string(MAX_PATH - 1 - dir.path().size() - 1, 'n');
    const HANDLE fits = openForWrite(longest);
    EXPECT_NE(fits, INVALID_HANDLE_VALUE);
    CloseHandle(fits);
    EXPECT_NE(GetFileAttributesA(longest.c_str()), INVALID_FILE_ATTRIBUTES);
    const std::string tooLong = longest + std::string(20, 'n');
    EXPECT_EQ(openForWrite(tooLong), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
    EXPECT_EQ(GetFileAttributesA(tooLong.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
}

TEST_F(FileCalls, ClosedHandleIsInvalid) {
    const HANDLE file = openForWrite(dir / "a.txt");
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    DWORD written = 0;
    EXPECT_FALSE(writeText(file, "x", written));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // The invalid handle value is also the calling process's own handle,
    // which closing leaves alone.
    EXPECT_TRUE(CloseHandle(INVALID_HANDLE_VALUE));
}

// Each thread reads its own last error. The threads fail in turn and each
// reads its error at once: starting and joining a thread may change it.
TEST_F(FileCalls, LastErrorBelongsToTheCallingThread) {
    std::atomic<int> step{0};
    DWORD seenByOtherThread = 12345;
    std::thread other([&] {
        while (step != 1) {
        }
        EXPECT_EQ(openForRead(dir / "missing/a.txt"), INVALID_HANDLE_VALUE);
        seenByOtherThread = GetLastError();
        step = 2;
    });
    EXPECT_EQ(openForRead(dir / "missing.txt"), INVALID_HANDLE_VALUE);
    step = 1;
    while (step != 2) {
    }
    const DWORD seenHere = GetLastError();
    other.join();
    EXPECT_EQ(seenByOtherThread, ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(seenHere, ERROR_FILE_NOT_FOUND);
}

#if !defined(_WIN32)
TEST_F(FileCalls, CreateNewNeverOpensWhatStandsAtTheName) {
    const std::string victim = dir / "victim.txt";
    writeFileBytes(victim, "kept");
    std::filesystem::create_symlink(victim, dir / "link");
    std::filesystem::create_symlink(dir / "missing", dir / "dangling");
    for (const std::string name : {"victim.txt", "link", "dangling"}) {
        EXPECT_EQ(CreateFileA((dir / name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr),
                  INVALID_HANDLE_VALUE)
            << name;
        EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    }
    EXPECT_EQ(readFileBytes(victim), "kept");
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));

    // A new file takes the permissions of its template.
    ::chmod(victim.c_str(), 0640);
    const HANDLE query = CreateFileA(victim.c_str(), 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const HANDLE created = CreateFileA((dir / "new.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, query);
    ASSERT_NE(created, INVALID_HANDLE_VALUE);
    struct stat info {};
    ASSERT_EQ(::stat((dir / "new.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    CloseHandle(created);
    CloseHandle(query);
}

// A handle opened with no access only describes its file: links are
// followed, a pipe is not waited for, and the identity is that of the file.
TEST_F(FileCalls, QueryHandlesDescribeTheFileBehindLinks) {
    const std::string real = dir / "real.txt";
    writeFileBytes(real, "12345");
    std::filesystem::create_symlink("real.txt", dir / "link");
    std::filesystem::create_hard_link(real, dir / "second");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    auto query = [](const std::string& name) {
        return CreateFileA(name.c_str(), 0, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    };
    auto describe = [&](const std::string& name) {
        BY_HANDLE_FILE_INFORMATION info{};
        const HANDLE handle = query(name);
        EXPECT_TRUE(GetFileInformationByHandle(handle, &info)) << name;
        CloseHandle(handle);
        return info;
    };
    const BY_HANDLE_FILE_INFORMATION viaLink = describe(dir / "link");
    const BY_HANDLE_FILE_INFORMATION viaSecond = describe(dir / "second");
    EXPECT_EQ(viaLink.dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(viaLink.nFileSizeLow, 5u);
    EXPECT_EQ(viaLink.nNumberOfLinks, 2u);
    EXPECT_EQ(viaLink.nFileIndexLow, viaSecond.nFileIndexLow);
    EXPECT_EQ(viaLink.dwVolumeSerialNumber, viaSecond.dwVolumeSerialNumber);
    EXPECT_EQ(describe(dir / "pipe").dwFileAttributes & FILE_ATTRIBUTE_DEVICE, FILE_ATTRIBUTE_DEVICE);
    EXPECT_EQ(describe(dir.path()).dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);

    const HANDLE handle = query(dir / "link");
    char tooSmall[4];
    const DWORD needed = GetFinalPathNameByHandleA(handle, tooSmall, sizeof tooSmall, FILE_NAME_NORMALIZED);
    EXPECT_EQ(needed, std::filesystem::canonical(real).string().size() + 1);
    std::string path(needed, '\0');
    EXPECT_EQ(GetFinalPathNameByHandleA(handle, path.data(), needed, FILE_NAME_NORMALIZED), needed - 1);
    EXPECT_EQ(path.c_str(), std::filesystem::canonical(real).string());
    // Once another file is moved onto its name (by another process, whose
    // move the handles of this one do not stop here), the file has no name
    // left.
    writeFileBytes(dir / "newer.txt", "newer");
    std::filesystem::rename(dir / "newer.txt", real);
    EXPECT_EQ(GetFinalPathNameByHandleA(handle, path.data(), needed, FILE_NAME_NORMALIZED), 0u);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    CloseHandle(handle);

    // Names: a link is reported as itself; a missing name has no attributes.
    EXPECT_EQ(GetFileAttributesA((dir / "link").c_str()), FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(GetFileAttributesA(real.c_str()), FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(GetFileAttributesA((dir / "missing").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    // Even a write open of a pipe without a reader returns at once.
    EXPECT_EQ(openForWrite(dir / "pipe"), INVALID_HANDLE_VALUE);
}

#endif

TEST_F(FileCalls, MovesReplaceOnlyWhenAskedAndDeletesRemoveFilesOnly) {
    writeFileBytes(dir / "a", "a");
    writeFileBytes(dir / "b", "b");
    EXPECT_FALSE(MoveFileExA((dir / "a").c_str(), (dir / "b").c_str(), 0));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(MoveFileExA((dir / "a").c_str(), (dir / "b").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(readFileBytes(dir / "b"), "a");
    EXPECT_FALSE(std::filesystem::exists(dir / "a"));
    EXPECT_TRUE(MoveFileExA((dir / "b").c_str(), (dir / "c").c_str(), 0));

    std::filesystem::create_directories(dir / "folder");
    EXPECT_FALSE(MoveFileExA((dir / "c").c_str(), (dir / "folder").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
#if !defined(_WIN32)
    orvex_platform::failMovesOnto((dir / "d").c_str(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(MoveFileExA((dir / "c").c_str(), (dir / "d").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
#endif

    EXPECT_TRUE(CreateHardLinkA((dir / "e").c_str(), (dir / "c").c_str(), nullptr));
    EXPECT_FALSE(CreateHardLinkA((dir / "e").c_str(), (dir / "c").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(DeleteFileA((dir / "c").c_str()));
    EXPECT_EQ(readFileBytes(dir / "e"), "a");
    EXPECT_FALSE(DeleteFileA((dir / "c").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(DeleteFileA((dir / "folder").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

// Every match, in byte order in the stand-in; Windows gives the file
// system's own order.
TEST_F(FileCalls, SearchesReportEveryMatch) {
    for (const char* name : {"b.orvex-1", "a.orvex-2", "c.txt", "A.orvex-3"}) {
        writeFileBytes(dir / name, "x");
    }
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA((dir / "*.orvex-*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    std::vector<std::string> names = {found.cFileName};
    while (FindNextFileA(search, &found)) {
        names.emplace_back(found.cFileName);
    }
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(search));
#if defined(_WIN32)
    std::sort(names.begin(), names.end());
#endif
    EXPECT_EQ(names, (std::vector<std::string>{"A.orvex-3", "a.orvex-2", "b.orvex-1"}));
}

// A named mutex belongs to one owner at a time, in this process or another:
// the owner may take it again (and releases it as often); others wait until
// it releases it or ends.
TEST_F(FileCalls, NamedMutexesExcludeEachOtherUntilReleasedOrTheirOwnerEnds) {
    const std::string name = "Local\\orvex-test-" + std::to_string(GetCurrentProcessId());
    const HANDLE first = CreateMutexA(nullptr, FALSE, name.c_str());
    const HANDLE second = CreateMutexA(nullptr, FALSE, name.c_str());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Waits through the second handle on a thread of its own (on Windows a
    // thread owns a mutex, whichever handle it took it by).
    const auto waitElsewhere = [&](DWORD milliseconds) {
        DWORD result = WAIT_FAILED;
        std::thread other([&] {
            result = WaitForSingleObject(second, milliseconds);
            if (result == WAIT_OBJECT_0) {
                ReleaseMutex(second);
            }
        });
        other.join();
        return result;
    };
    EXPECT_FALSE(ReleaseMutex(first));
    EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
    EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_OBJECT_0); // taken again by its owner
    EXPECT_EQ(waitElsewhere(20), WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(first));
    EXPECT_EQ(waitElsewhere(0), WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(first));
    EXPECT_EQ(waitElsewhere(0), WAIT_OBJECT_0);

#if !defined(_WIN32)
    // An owner killed while it holds the mutex frees it.
    const orvex_test::ChildRun killed = orvex_test::runInChild([&] {
        const HANDLE own = CreateMutexA(nullptr, FALSE, name.c_str());
        WaitForSingleObject(own, INFINITE);
        ::_exit(orvex_platform::kKilledExitStatus);
        return 0;
    });
    EXPECT_EQ(killed.exitStatus, orvex_platform::kKilledExitStatus);
    EXPECT_EQ(WaitForSingleObject(first, 1000), WAIT_OBJECT_0);
    EXPECT_TRUE(ReleaseMutex(first));
#endif
    EXPECT_TRUE(CloseHandle(first));
    EXPECT_TRUE(CloseHandle(second));
}

TEST_F(FileCalls, AProcessRunsUntilItEnds) {
    const HANDLE own = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, GetCurrentProcessId());
    DWORD exitCode = 0;
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(GetExitCodeProcess(own, &exitCode));
    EXPECT_EQ(exitCode, STILL_ACTIVE);
    CloseHandle(own);

#if !defined(_WIN32)
    // Ended but not yet collected by its parent, then gone.
    const int child = orvex_test::startChild([] { return 3; });
    const HANDLE ended = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(child));
    ASSERT_NE(ended, nullptr);
    for (int wait = 0; wait < 1000 && GetExitCodeProcess(ended, &exitCode) && exitCode == STILL_ACTIVE;
         ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_NE(exitCode, STILL_ACTIVE);
    CloseHandle(ended);
    orvex_test::waitChild(child);
    EXPECT_EQ(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(child)), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
#endif
}

} // namespace
