#pragma once
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/XServerSupport.h"

namespace dressup_test {

// A program a test started (the game, mostly). Ended by its id when the object goes, so a failed
// assertion that leaves the test early never leaves the program running behind it.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& arguments, bool quiet = false) : _pid(Spawn(arguments, quiet)) {}
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() {
        if (IsRunning()) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
    }

    bool Started() const { return _pid > 0; }
    pid_t Id() const { return _pid; }
    bool IsRunning() const { return _pid > 0 && !_status; }
    void Signal(int number) const {
        if (IsRunning()) {
            kill(_pid, number);
        }
    }

    // Waits for the program to end by itself, woken by the kernel when it does; its wait status,
    // or nothing when `limit` passed first (it then keeps running until the object goes).
    std::optional<int> WaitForExit(std::chrono::milliseconds limit) {
        if (!IsRunning()) {
            return _status;
        }
        int descriptor = static_cast<int>(syscall(SYS_pidfd_open, _pid, 0));
        if (descriptor >= 0) {
            pollfd ended{descriptor, POLLIN, 0};
            int ready = poll(&ended, 1, static_cast<int>(limit.count()));
            close(descriptor);
            if (ready <= 0) {
                return std::nullopt;
            }
        }
        int status = 0;
        if (waitpid(_pid, &status, 0) == _pid) {
            _status = status;
        }
        return _status;
    }
    // The exit code of a normal exit, else -1 (a signal, or still running after `limit`).
    int ExitCode(std::chrono::milliseconds limit) {
        std::optional<int> status = WaitForExit(limit);
        return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
    }

private:
    pid_t _pid;
    std::optional<int> _status;
};

}  // namespace dressup_test
