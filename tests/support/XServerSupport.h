#pragma once
#include <spawn.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace dressup_test {

inline bool OnPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts a program with this process's environment; answers its id, or -1.
inline pid_t Spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// The first X display number from `first` with no server; each test searches its own range, so
// tests run side by side never pick the same display.
inline int FreeDisplay(int first) {
    for (int display = first; display < first + 50; ++display) {
        if (!std::filesystem::exists("/tmp/.X" + std::to_string(display) + "-lock") &&
            !std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(display))) {
            return display;
        }
    }
    return -1;
}

}  // namespace dressup_test
