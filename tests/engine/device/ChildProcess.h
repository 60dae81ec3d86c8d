#pragma once

#include <csignal>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine::Testing {

/// Runs `body` in a forked child that reports progress through a pipe; the parent can read those reports and
/// kill the child at any moment, as a crash or a power cut would.
class ChildProcess final {
public:
    using Report = std::function<void(std::int64_t)>;

    explicit ChildProcess(const std::function<void(const Report&)>& body)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            throw std::runtime_error("pipe failed");
        _pid = ::fork();
        if (_pid < 0)
            throw std::runtime_error("fork failed");
        if (_pid == 0) {
            ::close(fds[0]);
            const int out = fds[1];
            try {
                body([out](std::int64_t value) {
                    if (::write(out, &value, sizeof value) != sizeof value)
                        ::_exit(3);
                });
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        _reports = fds[0];
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess()
    {
        Kill();
        ::close(_reports);
    }

    /// The next report, or -1 once the child has ended.
    std::int64_t NextReport()
    {
        std::int64_t value = -1;
        return ::read(_reports, &value, sizeof value) == sizeof value ? value : -1;
    }

    /// Ends the child at once with SIGKILL and waits for it.
    void Kill()
    {
        if (_pid <= 0)
            return;
        ::kill(_pid, SIGKILL);
        Wait();
    }

    /// Waits for the child and returns its exit code (-1 when it was killed).
    int Wait()
    {
        if (_pid <= 0)
            return _status;
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = 0;
        _status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return _status;
    }

private:
    pid_t _pid = 0;
    int _reports = -1;
    int _status = -1;
};

} // namespace Engine::Testing
