/*
 * Listens to the global Log while the object lives and stores each message with its level, so a
 * test can ask afterwards for the lines of one level, for a fragment or for an exact line. The
 * listener and the queries take the same mutex, so messages may arrive from another thread while
 * the test reads. Stderr output goes off at the start and on at the end, whatever it was before.
 */
#pragma once
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/core/Log.h"

namespace dressup_test {

// Collects log lines while it lives and keeps them off stderr.
class LogCapture {
public:
    LogCapture() {
        Log::SetStderrEnabled(false);
        _token = Log::AddListener([this](LogLevel level, std::string_view message) {
            std::lock_guard lock(_mutex);
            _lines.push_back({level, std::string(message)});
        });
    }
    // A copy would share the token and remove the same listener a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() {
        // The listener captured this object's address, so it must be gone before the mutex and the
        // lines are destroyed.
        Log::RemoveListener(_token);
        Log::SetStderrEnabled(true);
    }

    std::vector<std::string> Errors() const { return Lines(LogLevel::Error); }
    std::vector<std::string> Infos() const { return Lines(LogLevel::Info); }
    std::vector<std::string> Warnings() const { return Lines(LogLevel::Warning); }
    bool Contains(std::string_view fragment) const {
        std::lock_guard lock(_mutex);
        return std::any_of(_lines.begin(), _lines.end(),
                           [fragment](const auto& line) { return line.second.find(fragment) != std::string::npos; });
    }
    std::size_t Count(std::string_view exact) const {
        std::lock_guard lock(_mutex);
        return static_cast<std::size_t>(
            std::count_if(_lines.begin(), _lines.end(), [exact](const auto& line) { return line.second == exact; }));
    }

private:
    std::vector<std::string> Lines(LogLevel level) const {
        std::lock_guard lock(_mutex);
        std::vector<std::string> lines;
        for (const auto& [lineLevel, text] : _lines) {
            if (lineLevel == level) {
                lines.push_back(text);
            }
        }
        return lines;
    }

    mutable std::mutex _mutex;
    std::vector<std::pair<LogLevel, std::string>> _lines;
    int _token = 0;
};

}  // namespace dressup_test

using dressup_test::LogCapture;
