#pragma once
#include <string>

// The shortest decimal text that reads back as the same number, as std::to_chars writes it (fixed
// or scientific, whichever is shorter). The web build's library has no floating to_chars; there
// the same text comes from printf's digits.
class FloatText {
public:
    static std::string Shortest(float value);
    static std::string Shortest(double value);
    // The printf-based forms, on every build (so the desktop tests hold them to to_chars).
    static std::string ShortestByPrintf(float value);
    static std::string ShortestByPrintf(double value);
};
