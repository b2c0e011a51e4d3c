// A forked copy of the test with a pipe back to it: the way the crash tests stop a game at an
// exact moment and kill it there with SIGKILL, as the system would.
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace store_test {

struct ChildProcess {
    pid_t pid = -1;      // below 0 when the fork failed
    int fromChild = -1;  // the read end of the pipe, closed with this; the child writes to the other

    ChildProcess() = default;
    ChildProcess(pid_t p, int fd) : pid(p), fromChild(fd) {}
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() {
        if (fromChild >= 0) close(fromChild);
    }
};

// Forks. The child closes the read end, silences the console log and runs body(write end); if
// body returns, the child exits with status 0.
template <typename Body>
ChildProcess ForkChild(Body&& body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        engine::Log::SetConsoleEnabled(false);
        body(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return {};
    }
    return {pid, fds[0]};
}

// Kills the child with SIGKILL and reaps it; returns its wait status. What it wrote before dying
// can still be read from the pipe.
inline int KillChild(const ChildProcess& child) {
    kill(child.pid, SIGKILL);
    int status = 0;
    waitpid(child.pid, &status, 0);
    return status;
}

}  // namespace store_test
