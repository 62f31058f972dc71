/*
 * Turns a float or double into short decimal text. Both Shortest overloads go through one template
 * that uses std::to_chars where the library offers it for floating types and otherwise falls back
 * to the printf route, which ShortestByPrintf also reaches directly. That route finds the digits
 * by printing and reading back, lays them out both fixed and scientific, and keeps the shorter.
 */
#include "platform/engine/core/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

template <typename T>
std::string ByToChars(T value) {
#if defined(__cpp_lib_to_chars)
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error == std::errc()) {
        return std::string(buffer, end);
    }
#endif
    return FloatText::ShortestByPrintf(value);
}

template <typename T>
T ReadBack(const char* text) {
    if constexpr (sizeof(T) == sizeof(float)) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

template <typename T>
std::string ByPrintf(T value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // The fewest significant digits that read back as the value.
    char buffer[64];
    // max_digits10 digits (9 for a usual float, 17 for a double) always restore the value, so the
    // loop leaves a usable buffer even without an earlier match; 0.1f already stops at one digit,
    // "1e-01".
    for (int digits = 1; digits <= std::numeric_limits<T>::max_digits10; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
        if (ReadBack<T>(buffer) == value) break;
    }
    std::string text(buffer);
    std::string sign = text[0] == '-' ? "-" : "";
    std::string mantissa = text.substr(sign.size(), text.find('e') - sign.size());
    int exponent = std::atoi(text.c_str() + text.find('e') + 1);
    std::string digits;
    for (char c : mantissa) {
        if (c != '.') digits.push_back(c);
    }
    auto length = static_cast<int>(digits.size());

    std::string scientific = digits.substr(0, 1) + (length > 1 ? "." + digits.substr(1) : "");
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exponentText;

    std::string fixed;
    if (exponent < 0) {
        // For 0.00015 the digits are 15 and the exponent is -4, so three zeros follow the point.
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (length <= exponent + 1) {
        // A whole number is written with its exact digits, as to_chars writes it, not padded.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
        fixed = whole;
    } else {
        fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    // A tie goes to fixed: 0.00015 and 1.5e-04 both take 7 characters, while 100000 loses to
    // 1e+05.
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace

std::string FloatText::Shortest(float value) { return ByToChars(value); }
std::string FloatText::Shortest(double value) { return ByToChars(value); }
std::string FloatText::ShortestByPrintf(float value) { return ByPrintf(value); }
std::string FloatText::ShortestByPrintf(double value) { return ByPrintf(value); }
