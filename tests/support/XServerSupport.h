#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace dressup_test {

inline bool OnPath(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

// Starts a program with this process's environment; answers its id, or -1.
// `quiet` sends the program's output to /dev/null (the game also writes its log to a file).
inline pid_t Spawn(const std::vector<std::string>& arguments, bool quiet = false) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started ? pid : -1;
}

// An Xvfb server of this test's own. The server picks a free display itself and reports it on a
// pipe once it accepts clients (-displayfd), so tests side by side never race for a number and
// nothing waits on a guessed delay. Ended, by its id, when the object goes.
class XServer {
public:
    static constexpr int READY_TIMEOUT_MS = 20000;

    explicit XServer(const std::string& screen = "800x1100x24") {
        int ends[2] = {-1, -1};
        if (pipe(ends) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::string fd = std::to_string(ends[1]);
        std::vector<std::string> arguments = {"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        if (posix_spawnp(&_pid, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) {
            _pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        _display = ReadDisplay(ends[0]);
        close(ends[0]);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }

    bool IsReady() const { return !_display.empty(); }
    // ":N", empty when the server did not come up.
    const std::string& Display() const { return _display; }

private:
    static std::string ReadDisplay(int fd) {
        std::string number;
        char c = 0;
        pollfd waiting{fd, POLLIN, 0};
        while (poll(&waiting, 1, READY_TIMEOUT_MS) > 0 && read(fd, &c, 1) == 1 && c != '\n') {
            number += c;
        }
        return number.empty() ? std::string() : ":" + number;
    }

    pid_t _pid = -1;
    std::string _display;
};

}  // namespace dressup_test
