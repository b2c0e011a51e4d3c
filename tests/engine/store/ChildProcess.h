// A forked copy of the test with a pipe back to it: the way the crash tests stop a game at an
// exact moment and kill it there with SIGKILL, as the system would.
#pragma once
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>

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

// Runs body() (which returns a text) in a forked child and waits at most `seconds` of real time
// for it: the text, or nullopt when the child did not finish in time (it is then killed) or died.
// For code that might block forever, such as opening a FIFO: the test fails instead of hanging.
template <typename Body>
std::optional<std::string> RunInChildWithin(double seconds, Body&& body) {
    ChildProcess child = ForkChild([&](int out) {
        const std::string text = body();
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = write(out, text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        close(out);
    });
    if (child.pid < 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::string text;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        if (left <= 0) {
            KillChild(child);
            return std::nullopt;
        }
        pollfd pfd{child.fromChild, POLLIN, 0};
        const int ready = poll(&pfd, 1, static_cast<int>(left));
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(child.fromChild, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the child closed its end: done
        text.append(buffer, static_cast<size_t>(n));
    }
    int status = 0;
    waitpid(child.pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

}  // namespace store_test
