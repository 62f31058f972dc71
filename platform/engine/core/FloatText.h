#pragma once
#include <string>

// The shortest decimal text that reads back as the same float, as std::to_chars writes it (fixed
// or scientific, whichever is shorter). The web build's library has no floating to_chars; there
// the same text comes from printf's digits.
class FloatText {
public:
    static std::string Shortest(float value);
    // The printf-based form, on every build (so the desktop tests hold it to to_chars).
    static std::string ShortestByPrintf(float value);
};
