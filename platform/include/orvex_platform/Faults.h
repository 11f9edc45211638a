// Switches for tests: they make the Windows stand-in produce what a POSIX
// host cannot produce on demand.  Nothing in the system itself calls them.
// The switches are process-wide; a test that sets one calls clearFaults()
// when it ends.
#ifndef ORVEX_PLATFORM_FAULTS_H
#define ORVEX_PLATFORM_FAULTS_H

#include <string>
#include <windows.h>

namespace orvex_platform {

// The next ReadFile, on any handle, reads nothing and fails with this error
// (e.g. ERROR_FILE_CORRUPT or ERROR_DISK_CORRUPT).
void failNextRead(DWORD error);

// Every WriteFile writes nothing and fails with this error (e.g.
// ERROR_DISK_FULL) until clearFaults(); 0 switches it off.
void failWrites(DWORD error);

// Every MoveFileExA onto this name (as it stands now, in its native
// spelling) fails with this error and moves nothing, until clearFaults();
// the first `movesLetThrough` moves onto it still work.
void failMovesOnto(const char* name, DWORD error, unsigned movesLetThrough = 0);

// Every CloseHandle of a file opened for writing closes it but fails with
// this error (e.g. ERROR_DISK_FULL, as a network share reports data it could
// not store) until clearFaults(); 0 switches it off.
void failCloses(DWORD error);

// Every call that would make a new name (CreateFileA creating a file,
// CreateHardLinkA) fails with this error and creates nothing, until
// clearFaults(): ERROR_ACCESS_DENIED stands for a folder that takes no new
// file, ERROR_DISK_FULL for a disk without a free inode. Existing files can
// still be opened, written and renamed onto.
void failNewFiles(DWORD error);

// The process ends as a kill would end it (_exit with status 137, nothing
// cleaned up) at the start of the n-th call from now that changes the file
// system: CreateFileA creating a file or opening one for writing, WriteFile,
// SetEndOfFile, MoveFileExA, DeleteFileA and CreateHardLinkA. 0 switches it
// off. For tests that run the call in a child process.
void killAtFileChange(unsigned n);
constexpr int kKilledExitStatus = 137;

// FindFirstFileA reports these attributes (e.g. FILE_ATTRIBUTE_SYSTEM)
// besides the real ones for the file or directory that the name denotes now;
// the file is identified by its device and inode, however it is later
// spelled.  False when the name denotes nothing.
bool addFileAttributes(const char* name, DWORD attributes);

// _getcwd() reports this text (e.g. "D:\\work") instead of the real
// working directory.
void overrideWorkingDirectory(const std::string& text);

// _getcwd() fails (returns null) while this is on.
void failWorkingDirectory(bool fail);

// Every switch back to normal behaviour.
void clearFaults();

} // namespace orvex_platform

#endif
