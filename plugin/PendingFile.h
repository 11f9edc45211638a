#pragma once
// An output file written beside its target under a new temporary name and
// moved into place only when the whole export has succeeded, so that a
// failed run changes nothing on disk and two runs never share a temporary.
// Only where the target's folder takes no new file at all is an existing
// target written in place. Every call is checked, and every failure keeps a
// reason that names what went wrong.

#include "plugin/FileIdentity.h"
#include "plugin/OutputTarget.h"

#include <cstdint>
#include <string>

// What became of the file that a commit replaces.
enum class PreviousFile {
    None, // nothing stood at the target
    Kept, // it has a second name, so that it can be put back
    Lost, // no second name could be made: the commit cannot be undone
};

class PendingFile {
public:
    explicit PendingFile(std::string targetPath);
    // Closes the file, removes a temporary that was not moved into place and
    // the second name of a kept previous file, unless they were left for the
    // next export (leaveForNextExport).
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const std::string& targetPath() const { return target_.path(); }
    // The name the new file takes (links resolved, see OutputTarget).
    const std::string& replacedName() const { return target_.replacedName(); }
    // Why the last step failed, in words ("its folder does not exist").
    const std::string& failure() const { return failure_; }

    // Looks at what stands at the target: false unless it is nothing yet, or
    // a regular file (or a link to one) that may be written.
    bool examine() { return target_.examine(failure_); }
    bool isSameFileAs(const PendingFile& other) const { return target_.isSameFileAs(other.target_); }

    // Opens the file the bytes go to without changing anything on disk: a
    // temporary created exclusively beside the target or, where its folder
    // takes no new file, the existing target itself.
    bool create();
    // Empties a target that is written in place; called once every output
    // is open, so that a failure to open one leaves the others untouched.
    bool beginWriting();
    bool inPlace() const { return inPlace_; }
    // The temporary's name (empty in place) and the file the bytes go to.
    const std::string& temporaryPath() const { return temporary_; }
    const FileIdentity& writtenFile() const { return written_; }

    // Writes all bytes; false (and stays false) on a failed or short write.
    bool write(const void* bytes, uint64_t size);
    bool writeText(const std::string& text) { return write(text.data(), text.size()); }
    // Closes the file; false when a write or the close itself failed.
    bool close();

    // Gives the file that commit will replace a second name, so that
    // rollBack can put it back.
    PreviousFile keepPrevious();
    PreviousFile previous() const { return previousState_; }
    const std::string& previousPath() const { return previous_; }
    // Moves the closed temporary over the target (nothing to do in place).
    bool commit();
    // Undoes a commit: puts back the kept previous file, or removes the new
    // file where there was none before. False when that is not possible.
    bool rollBack();
    // Leaves the temporary and the previous file on disk, for the next
    // export to finish what this one could not.
    void leaveForNextExport() { leftForNextExport_ = true; }

private:
    bool open(const std::string& name, uint32_t disposition);
    bool createTemporary(uint32_t& error);

    OutputTarget target_;
    UniqueHandle handle_;
    std::string temporary_; // the temporary's name once it exists; empty in place
    std::string previous_;  // the second name of the replaced file, once kept
    FileIdentity written_;
    PreviousFile previousState_ = PreviousFile::None;
    std::string failure_;
    bool inPlace_ = false;
    bool failed_ = false;
    bool closed_ = false;
    bool committed_ = false;
    bool leftForNextExport_ = false;
};
