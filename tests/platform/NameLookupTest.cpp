// How Windows-style names find their files: file searches on both builds;
// on the POSIX build also the stand-in's own mapping of names (separators,
// drive prefixes, case-insensitive lookup) and its working-directory query.
#include "support/TempDirectory.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <windows.h>

#if !defined(_WIN32)
#include <direct.h>
#include <orvex_platform/Faults.h>
#include <orvex_platform/Paths.h>
#include <unistd.h>
#endif

namespace {

using orvex_test::readFileBytes;
using orvex_test::writeFileBytes;

class NameLookup : public ::testing::Test {
protected:
#if !defined(_WIN32)
    void TearDown() override {
        orvex_platform::clearFaults();
    }
#endif

    // The on-disk name and attributes that a search reports; "" when it fails.
    static std::string search(const std::string& pattern, DWORD* attributes = nullptr) {
        WIN32_FIND_DATAA found{};
        const HANDLE handle = FindFirstFileA(pattern.c_str(), &found);
        if (handle == INVALID_HANDLE_VALUE) {
            return "";
        }
        EXPECT_TRUE(FindClose(handle));
        if (attributes != nullptr) {
            *attributes = found.dwFileAttributes;
        }
        return found.cFileName;
    }

    orvex_test::TempDirectory dir;
};

#if !defined(_WIN32)

using orvex_platform::nativePath;

TEST_F(NameLookup, BackslashesBecomeSlashesAndNothingElseChanges) {
    EXPECT_EQ(nativePath("D:\\out\\level.xml"), "D:/out/level.xml");
    EXPECT_EQ(nativePath("\\\\server\\share\\a"), "//server/share/a");
    EXPECT_EQ(nativePath("/no/such/Dir/"), "/no/such/Dir/");
    EXPECT_EQ(nativePath(nullptr), "");
}

TEST_F(NameLookup, MissingSpellingsResolveWithoutCase) {
    writeFileBytes(dir / "Data/Sub/file.TXT", "x");
    EXPECT_EQ(nativePath((dir / "data\\SUB/File.txt").c_str()), dir / "Data/Sub/file.TXT");
    // From the first component that matches nothing, the rest stays as given.
    EXPECT_EQ(nativePath((dir / "DATA/new/File.txt").c_str()), dir / "Data/new/File.txt");
    EXPECT_EQ(nativePath((dir / "data/./SUB/../sub").c_str()), dir / "Data/./Sub/../Sub");
}

TEST_F(NameLookup, ExactSpellingWinsThenByteOrder) {
    writeFileBytes(dir / "abc", "lower");
    writeFileBytes(dir / "ABC", "upper");
    EXPECT_EQ(nativePath((dir / "abc").c_str()), dir / "abc");
    EXPECT_EQ(nativePath((dir / "Abc").c_str()), dir / "ABC");
}

TEST_F(NameLookup, DriveNamesLiveBelowTheWorkingDirectory) {
    const orvex_test::ScopedWorkingDirectory inDir(dir.path());
    writeFileBytes(dir / "D:/out/keep.txt", "");
    const HANDLE file = CreateFileA("d:\\OUT\\level.xml", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "xml", 3, &written, nullptr);
    CloseHandle(file);
    EXPECT_EQ(readFileBytes(dir / "D:/out/level.xml"), "xml");
}

#endif

TEST_F(NameLookup, SearchReportsTheSpellingOnDisk) {
    writeFileBytes(dir / "Out/Level.XML", "x");
    DWORD attributes = 0;
    EXPECT_EQ(search(dir / "out", &attributes), "Out");
    EXPECT_EQ(attributes, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(search(dir / "OUT\\level.xml", &attributes), "Level.XML");
    EXPECT_EQ(attributes, FILE_ATTRIBUTE_ARCHIVE);
    // "." and ".." name the folder they lead to, which reports its own name.
    EXPECT_EQ(search(dir / "out/."), "Out");
    EXPECT_EQ(search(dir / "OUT/../out/."), "Out");
}

TEST_F(NameLookup, SearchFailures) {
    writeFileBytes(dir / "out/a.xml", "x");
    EXPECT_EQ(search(dir / "out/"), ""); // a trailing separator names no entry
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(search(dir / "out/b.xml"), "");
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(search(dir / "in/a.xml"), "");
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    WIN32_FIND_DATAA found{};
    EXPECT_EQ(FindFirstFileA(nullptr, &found), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
}

// A wildcard meets "." and ".." first. Which of several entries comes next
// is the order of the directory: byte order in the stand-in, the file
// system's own on Windows.
TEST_F(NameLookup, WildcardsTakeTheFirstHit) {
    writeFileBytes(dir / "b2.png", "");
    writeFileBytes(dir / "a1.txt", "");
    writeFileBytes(dir / "B1.png", "");
    EXPECT_EQ(search(dir / "*"), ".");
    EXPECT_EQ(search(dir / "*.*"), ".");
    EXPECT_EQ(search(dir / "*.txt"), "a1.txt");
    EXPECT_EQ(search(dir / "*.jpg"), "");
#if !defined(_WIN32)
    EXPECT_EQ(search(dir / "b?.PNG"), "B1.png");
#endif
}

#if !defined(_WIN32)
TEST_F(NameLookup, FakedAndSpecialAttributes) {
    writeFileBytes(dir / "sys.dat", "");
    ASSERT_TRUE(orvex_platform::addFileAttributes((dir / "SYS.DAT").c_str(), FILE_ATTRIBUTE_SYSTEM));
    DWORD attributes = 0;
    search(dir / "sys.dat", &attributes);
    EXPECT_EQ(attributes, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_SYSTEM);
    EXPECT_FALSE(orvex_platform::addFileAttributes((dir / "missing").c_str(), FILE_ATTRIBUTE_SYSTEM));
    // A device node has no ordinary-file counterpart on Windows.
    search("/dev/full", &attributes);
    EXPECT_EQ(attributes, FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE);
    orvex_platform::clearFaults();
    search(dir / "sys.dat", &attributes);
    EXPECT_EQ(attributes, FILE_ATTRIBUTE_ARCHIVE);
}

TEST_F(NameLookup, WorkingDirectoryStandIn) {
    char real[4096];
    char buffer[4096];
    ASSERT_NE(::getcwd(real, sizeof real), nullptr);
    ASSERT_EQ(_getcwd(buffer, sizeof buffer), buffer);
    EXPECT_STREQ(buffer, real);

    orvex_platform::overrideWorkingDirectory("D:\\work");
    ASSERT_EQ(_getcwd(buffer, sizeof buffer), buffer);
    EXPECT_STREQ(buffer, "D:\\work");
    char tooSmall[7]; // the text needs 8 bytes with its terminating zero
    EXPECT_EQ(_getcwd(tooSmall, sizeof tooSmall), nullptr);

    orvex_platform::failWorkingDirectory(true);
    EXPECT_EQ(_getcwd(buffer, sizeof buffer), nullptr);
}

#endif

} // namespace
