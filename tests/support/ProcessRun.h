#pragma once
// Runs a program as a user would from a terminal, for tests of the batch
// program: its own working directory, extra environment variables, and its
// standard output and error captured together.

#include <string>
#include <vector>

namespace orvex_test {

struct ProcessRun {
    int status = -1;    // the exit status; -1 when the program did not end normally
    std::string output; // stdout and stderr as they came, line ends as "\n"
};

// Runs `program` with `arguments` in `directory`; `environment` holds extra
// variables ("NAME=value").
ProcessRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& directory, const std::vector<std::string>& environment = {});

// The words of a command line as a POSIX shell splits them: blanks separate
// words; '...' keeps everything up to the next '; "..." keeps everything but
// the backslash before " \ $ `; a backslash outside quotes keeps the next
// character.
std::vector<std::string> shellWords(const std::string& line);

} // namespace orvex_test
