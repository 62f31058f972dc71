#pragma once
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Log.h"

namespace dressup_test {

// The shape of the stamp the log file puts before each line ("2026-12-24 18:30:05.123 "): 0 is a digit.
inline constexpr std::string_view LOG_TIME_STAMP_SHAPE = "0000-00-00 00:00:00.000 ";

inline bool StartsWithLogTimeStamp(std::string_view line) {
    constexpr std::string_view SHAPE = LOG_TIME_STAMP_SHAPE;
    if (line.size() < SHAPE.size()) {
        return false;
    }
    for (std::size_t i = 0; i < SHAPE.size(); ++i) {
        bool digit = std::isdigit(static_cast<unsigned char>(line[i])) != 0;
        if (SHAPE[i] == '0' ? !digit : line[i] != SHAPE[i]) {
            return false;
        }
    }
    return true;
}

// The lines of a game's log (its file, or its standard error) that the logger wrote at the error
// level, whole. A plain line whose message only names an error code, such as an ad network's
// "INTERNAL_ERROR" for a load that came too late, is not one.
inline std::vector<std::string> ErrorLines(std::string_view log) {
    const std::string marker = Log::Format(LogLevel::Error, "");
    std::vector<std::string> errors;
    while (!log.empty()) {
        std::size_t end = log.find('\n');
        std::string_view line = log.substr(0, end);
        log = end == std::string_view::npos ? std::string_view() : log.substr(end + 1);
        std::string_view text = StartsWithLogTimeStamp(line) ? line.substr(LOG_TIME_STAMP_SHAPE.size()) : line;
        if (text.starts_with(marker)) {
            errors.emplace_back(line);
        }
    }
    return errors;
}

}  // namespace dressup_test
