#pragma once
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace dressup_test {

// Waits until `condition` holds, checking it again each time something in `folder` is created,
// written or moved in (a log line, a screenshot), so the test wakes on the change itself; false
// when `limit` passes first, the only use of time here.
inline bool WaitForChangeIn(const std::filesystem::path& folder, const std::function<bool()>& condition,
                            std::chrono::milliseconds limit = std::chrono::seconds(120)) {
    int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch >= 0 && inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
        close(watch);
        watch = -1;
    }
    auto until = std::chrono::steady_clock::now() + limit;
    bool held = condition();
    while (!held) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        // A folder that is not there yet cannot be watched: look again shortly instead.
        constexpr int UNWATCHED_RECHECK_MS = 50;
        pollfd change{watch, POLLIN, 0};
        if (watch < 0) {
            poll(nullptr, 0, std::min<int>(UNWATCHED_RECHECK_MS, static_cast<int>(left.count())));
        } else if (poll(&change, 1, static_cast<int>(left.count())) > 0) {
            char events[4096];
            while (read(watch, events, sizeof events) > 0) {
            }
        }
        held = condition();
    }
    if (watch >= 0) {
        close(watch);
    }
    return held;
}

inline std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Waits until the text file holds `fragment`.
inline bool WaitForText(const std::filesystem::path& file, const std::string& fragment,
                        std::chrono::milliseconds limit = std::chrono::seconds(120)) {
    return WaitForChangeIn(
        file.parent_path(), [&] { return ReadWhole(file).find(fragment) != std::string::npos; }, limit);
}

}  // namespace dressup_test
