#include "platform/engine/core/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string FloatText::Shortest(float value) {
#if defined(__cpp_lib_to_chars)
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error == std::errc()) {
        return std::string(buffer, end);
    }
#endif
    return ShortestByPrintf(value);
}

std::string FloatText::ShortestByPrintf(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // The fewest significant digits that read back as the value: at most 9 for a float.
    char buffer[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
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
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (length <= exponent + 1) {
        // A whole number is written with its exact digits, as to_chars writes it, not padded.
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
        fixed = whole;
    } else {
        fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}
