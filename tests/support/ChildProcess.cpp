#include "support/ChildProcess.h"

#include <orvex_host/Session.h>

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <sstream>

namespace orvex_test {

namespace {

// The pipe each running child writes its messages into.
std::map<int, int>& messagePipes() {
    static std::map<int, int> pipes;
    return pipes;
}

void writeAll(int descriptor, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t put = ::write(descriptor, text.data() + done, text.size() - done);
        if (put <= 0) {
            return;
        }
        done += static_cast<std::size_t>(put);
    }
}

[[noreturn]] void runChild(const std::function<int()>& body, int messageOut) {
    int status = 99;
    try {
        status = body();
    } catch (...) {
    }
    std::string text;
    for (const orvex_host::Message& message : orvex_host::messages()) {
        text += orvex_host::formatMessage(message) + "\n";
    }
    writeAll(messageOut, text);
    ::_exit(status);
}

} // namespace

int startChild(const std::function<int()>& body) {
    int ends[2];
    if (::pipe(ends) != 0) {
        return -1;
    }
    orvex_host::clearMessages();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        runChild(body, ends[1]);
    }
    ::close(ends[1]);
    if (child < 0) {
        ::close(ends[0]);
        return -1;
    }
    messagePipes()[child] = ends[0];
    return child;
}

ChildRun waitChild(int processId) {
    ChildRun run;
    const auto pipe = messagePipes().find(processId);
    if (pipe == messagePipes().end()) {
        return run;
    }
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipe->second, buffer, sizeof buffer)) != 0;) {
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        } else if (errno != EINTR) {
            break;
        }
    }
    ::close(pipe->second);
    messagePipes().erase(pipe);
    int status = 0;
    while (::waitpid(processId, &status, 0) < 0) {
        if (errno != EINTR) {
            return run;
        }
    }
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        run.messages.push_back(line);
    }
    return run;
}

ChildRun runInChild(const std::function<int()>& body) {
    return waitChild(startChild(body));
}

} // namespace orvex_test
