#include "core/FileSystemQueries.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <orvex_platform/Faults.h> // the stand-in's extra attributes (POSIX build only)
#include <sys/stat.h>
#endif

namespace {

class FileSystemQueries : public ::testing::Test {
protected:
#if !defined(_WIN32)
    void TearDown() override {
        orvex_platform::clearFaults();
    }
#endif
    orvex_test::TempDirectory dir;
};

TEST_F(FileSystemQueries, KindOfWhatIsThere) {
    orvex_test::writeFileBytes(dir / "a.txt", "x");
    EXPECT_EQ(fileKind(dir / "a.txt"), fileKindFile);
    EXPECT_EQ(fileKind(dir / "A.TXT"), fileKindFile);
    EXPECT_EQ(fileKind(dir.path()), fileKindDirectory);
    EXPECT_EQ(fileKind(dir / "missing"), fileKindNone);
    EXPECT_EQ(fileKind(dir / "*.txt"), fileKindFile);
}

#if !defined(_WIN32)
TEST_F(FileSystemQueries, SystemTemporaryAndOfflineCountAsNothing) {
    for (const DWORD attribute : {FILE_ATTRIBUTE_SYSTEM, FILE_ATTRIBUTE_TEMPORARY, FILE_ATTRIBUTE_OFFLINE}) {
        const std::string file = dir / ("f" + std::to_string(attribute));
        const std::string folder = dir / ("d" + std::to_string(attribute));
        orvex_test::writeFileBytes(file, "x");
        ::mkdir(folder.c_str(), 0777);
        ASSERT_TRUE(orvex_platform::addFileAttributes(file.c_str(), attribute));
        ASSERT_TRUE(orvex_platform::addFileAttributes(folder.c_str(), attribute));
        EXPECT_EQ(fileKind(file), fileKindNone) << attribute;
        EXPECT_EQ(fileKind(folder), fileKindNone) << attribute;
    }
}

#endif

TEST_F(FileSystemQueries, ModificationTime) {
    const std::string path = dir / "a.txt";
    orvex_test::writeFileBytes(path, "x");
    ASSERT_TRUE(orvex_test::setLastWriteTime(path, 1000000000, 0));
    EXPECT_EQ(fileModificationTime(path), 126444736000000000ull);
    ASSERT_TRUE(orvex_test::setLastWriteTime(dir.path(), 1000000000, 0));
    EXPECT_EQ(fileModificationTime(dir.path()), 126444736000000000ull); // directories open too
    EXPECT_EQ(fileModificationTime(dir / "missing"), 0u);
}

} // namespace
