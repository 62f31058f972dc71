#pragma once
#include <chrono>
#include <filesystem>

// One log file per run, named by the time it started ("Player_20261224_183005.log"), in a folder
// that keeps the last few runs: a long-lived install never grows one file without end.
class RunLogs final {
public:
    static constexpr int KEEP_RUNS = 5;
    static constexpr const char* PREFIX = "Player_";
    static constexpr const char* EXTENSION = ".log";

    RunLogs() = delete;

    // Creates `folder`, removes the oldest run logs so that `keep` remain with the new one, and
    // answers the new file's path; empty after logging why not. Other files are left alone.
    static std::filesystem::path StartRun(const std::filesystem::path& folder, std::chrono::system_clock::time_point now,
                                          int keep = KEEP_RUNS);
};
