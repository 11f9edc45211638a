#pragma once
// Runs part of a test in a child process (a fork of the test program), for
// what must not happen in the test program itself: being killed, a lower
// file-size limit, many exports at once.

#include <functional>
#include <string>
#include <vector>

namespace orvex_test {

struct ChildRun {
    int exitStatus = -1; // -1 when the child did not exit by itself
    // The host's messages the child showed, as the script output shows them
    // ("// Error: ..."); none when it was killed.
    std::vector<std::string> messages;
};

// Runs `body` in a child and waits for it. The child ends with body's result
// (or where a kill switch ends it) without running anything of the test
// program's own ending; nothing it does reaches the parent's memory.
ChildRun runInChild(const std::function<int()>& body);

// Starts `body` in a child without waiting: its process id, for waitChild.
int startChild(const std::function<int()>& body);
ChildRun waitChild(int processId);

} // namespace orvex_test
