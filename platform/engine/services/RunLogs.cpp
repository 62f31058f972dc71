/*
 * Prepares the log folder for a new run and picks that run's file path. StartRun first makes sure
 * the folder exists, then gathers the regular files named like run logs, deletes the oldest, and
 * last builds a name from the local start time. It creates no log file itself, only the path.
 */
#include "platform/engine/services/RunLogs.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

std::string Stamp(std::chrono::system_clock::time_point now) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32] = {};
    std::strftime(text, sizeof(text), "%Y%m%d_%H%M%S", &local);
    return text;
}

bool IsRunLog(const fs::path& file) {
    std::string name = file.filename().string();
    return name.starts_with(RunLogs::PREFIX) && name.ends_with(RunLogs::EXTENSION);
}

}  // namespace

fs::path RunLogs::StartRun(const fs::path& folder, std::chrono::system_clock::time_point now, int keep) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder)) {
        Log::Error("Logs: cannot create the log folder '" + folder.string() + "'" + (error ? ": " + error.message() : ""));
        return {};
    }
    std::vector<fs::path> runs;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && IsRunLog(entry.path())) {
            runs.push_back(entry.path());
        }
    }
    // The names sort by start time; the oldest go first, leaving room for this run.
    std::sort(runs.begin(), runs.end());
    // With keep 5, room is 4, so 7 old logs lose the first 3. A keep of 1 or less gives room 0,
    // and all old run logs go.
    std::size_t room = keep > 1 ? static_cast<std::size_t>(keep - 1) : 0;
    for (std::size_t i = 0; runs.size() > room && i < runs.size() - room; ++i) {
        fs::remove(runs[i], error);
    }
    std::string base = std::string(PREFIX) + Stamp(now);
    fs::path file = folder / (base + EXTENSION);
    // A second run started within the same second gets "_2" after its stamp, the next "_3", so no
    // existing log is reused.
    for (int again = 2; fs::exists(file, error); ++again) {
        file = folder / (base + "_" + std::to_string(again) + EXTENSION);
    }
    return file;
}
