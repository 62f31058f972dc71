#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

// The engine's log: plain lines to stderr and, once opened, to a log file, where each line starts
// with the local time to the millisecond. Class-wide like the
// engine's own log, so any layer may write to it; safe to call from any thread.
class Log final {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Opens (appends to) the log file; returns false and keeps logging to stderr if it cannot.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    static void SetStderrEnabled(bool enabled);

    // Adds a listener that sees every line; returns a token for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int token);

    // The line as written, with error lines marked.
    static std::string Format(LogLevel level, std::string_view message);
};
