#pragma once
// The names of the files the write step makes beside an output file: its
// temporaries ("level.xml.orvex-partial-PID-N" for the new contents,
// "level.xml.orvex-previous-PID-N" for a second name of the file it
// replaces) and the document's journal ("level.xml.orvex-journal"). The
// process id in a temporary's name tells a later export whether the export
// that made it still runs.
//
// Where such a name would be too long for the file system, a shortened form
// of exactly the target's own length is used instead: the start of the
// target's name, '~' and a hash of the whole name, then the same ending
// ("<start>~1f3a9c07.orvex-partial-PID-N"). It fits wherever the target's
// name fits.

#include <cstdint>
#include <string>

// The folder part of a path, up to and including its last '/' or '\' (empty
// without one), and the name after it.
std::string folderOf(const std::string& path);
std::string nameAfterFolder(const std::string& path);

// The name of a temporary of a kind ("partial", "previous") beside the
// target, in its plain or its shortened form (the plain one where the
// target's name is too short to shorten).
std::string temporaryName(const std::string& target, const char* kind, uint32_t processId, unsigned serial,
                          bool shortened);

// A temporary's name that no other run of this or another process picks:
// this process's id and a number counted up within the process.
std::string uniqueTemporaryName(const std::string& target, const char* kind, bool shortened);

// The name of the journal of a document, in its plain or shortened form.
std::string journalName(const std::string& documentTarget, bool shortened);

// Whether an entry of the target's folder is a temporary that the write
// step made for the target (of either kind, in either form), and the id of
// the process that made it.
bool isTemporaryOf(const std::string& entryName, const std::string& targetName, uint32_t& processId);

// A hash of a name that is the same on every run and every system, with
// ASCII letters lowered, as Windows names compare without case (FNV-1a).
uint64_t caseFoldedHash(const std::string& name);
// The value's lowest `digits` hexadecimal digits.
std::string hexDigits(uint64_t value, int digits);

// Whether a failed creation may have failed only for the name's length:
// Windows reports a component that is too long as ERROR_FILENAME_EXCED_RANGE
// and a whole path past its limit as ERROR_PATH_NOT_FOUND.
bool mayBeNameTooLong(uint32_t error);
