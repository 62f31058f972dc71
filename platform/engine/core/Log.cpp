/*
 * Writes each message as one line to stderr and an optional file, then hands it to the listeners.
 * The shared state sits in one function-local object guarded by its mutex. Write does its output
 * under that lock but calls a copy of the listener list after releasing it, and listeners get the
 * level and bare message, not the formatted line.
 */
#include "platform/engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool stderrEnabled = true;
    int nextToken = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};

// Built on first use, so logging from another source file's static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

// Local time to the millisecond, for the file's lines: "2026-12-24 18:30:05.123 ".
std::string TimeStamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder is the millisecond part of the current second: 1500123 gives 123.
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40] = {};
    std::size_t length = std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(text + length, sizeof(text) - length, ".%03d ", static_cast<int>(millis));
    return text;
}

}  // namespace

std::string Log::Format(LogLevel level, std::string_view message) {
    switch (level) {
        case LogLevel::Info: return std::string(message);
        case LogLevel::Warning: return "WARNING: " + std::string(message);
        case LogLevel::Error: return "ERROR: " + std::string(message);
    }
    return std::string(message);
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    std::string line = Format(level, message);
    std::vector<Listener> listeners;
    {
        LogState& state = State();
        std::lock_guard lock(state.mutex);
        if (state.stderrEnabled) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        if (state.file != nullptr) {
            std::fprintf(state.file, "%s%s\n", TimeStamp().c_str(), line.c_str());
            // Flushed after each line so that a crash does not lose lines still held in the
            // process's buffer.
            std::fflush(state.file);
        }
        // Because of this copy a listener may add or remove listeners while it runs; one removed
        // meanwhile can still receive this line.
        for (auto& [token, listener] : state.listeners) {
            listeners.push_back(listener);
        }
    }
    // Listeners run unlocked so that one may log in turn.
    for (auto& listener : listeners) {
        listener(level, message);
    }
}

bool Log::OpenFile(const std::string& path) {
    // Opened before the current file is closed, so a failed open leaves the previous log file in
    // use.
    std::FILE* file = std::fopen(path.c_str(), "a");
    LogState& state = State();
    {
        std::lock_guard lock(state.mutex);
        if (file != nullptr) {
            if (state.file != nullptr) {
                std::fclose(state.file);
            }
            state.file = file;
        }
    }
    // Reported only after the lock is released, since Error locks the same non-recursive mutex.
    if (file == nullptr) {
        Error("Log: cannot open the log file '" + path + "'");
    }
    return file != nullptr;
}

void Log::CloseFile() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file != nullptr) {
        std::fclose(state.file);
        state.file = nullptr;
    }
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrEnabled = enabled;
}

int Log::AddListener(Listener listener) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Tokens count upwards and are not handed out again on removal, so an old token does not
    // remove a newer listener.
    int token = state.nextToken++;
    state.listeners.emplace_back(token, std::move(listener));
    return token;
}

void Log::RemoveListener(int token) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.listeners, [token](const auto& entry) { return entry.first == token; });
}
