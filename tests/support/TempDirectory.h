// Test helpers for code that touches the file system: a fresh directory that
// is removed afterwards, a scoped change of the working directory or of an
// environment variable, whole file reads and writes, and file times.
#ifndef ORVEX_TESTS_TEMP_DIRECTORY_H
#define ORVEX_TESTS_TEMP_DIRECTORY_H

#include <string>

namespace orvex_test {

// A new, empty directory below the system's temporary directory; removed with
// everything in it when the object goes away.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    // The directory's absolute path, without a closing '/'.
    const std::string& path() const { return root; }
    // The absolute path of a name inside the directory.
    std::string operator/(const std::string& name) const { return root + '/' + name; }

private:
    std::string root;
};

// Makes a directory the working directory until the object goes away.
class ScopedWorkingDirectory {
public:
    explicit ScopedWorkingDirectory(const std::string& directory);
    ~ScopedWorkingDirectory();
    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

private:
    std::string previous;
};

// A folder named by a drive letter such as "D:", for tests of paths that
// begin with one. The POSIX build's stand-in keeps drive names as folders
// below the working directory, so there it is `drive` itself and the test's
// directory must be the working directory; on Windows, where a drive is a
// drive, it is the test's directory, whose path begins with its drive.
std::string driveFolder(const TempDirectory& dir, const std::string& drive);

// Gives an environment variable a value until the object goes away, then
// restores the one it had (or its absence).
class ScopedEnvironment {
public:
    ScopedEnvironment(const std::string& name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    std::string previous_;
    bool hadValue_ = false;
};

// Creates the file (and the directories above it) holding exactly bytes.
void writeFileBytes(const std::string& path, const std::string& bytes);
// The whole content of the file; empty when it cannot be read.
std::string readFileBytes(const std::string& path);
// Sets the last-write time of a file or directory to `seconds` and
// `nanoseconds` after 1 January 1970 (UTC); false when it cannot.
bool setLastWriteTime(const std::string& path, long long seconds, long nanoseconds);

} // namespace orvex_test

#endif
