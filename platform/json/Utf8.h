#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 well-formedness, for text that will be written out as JSON (the writer refuses bad bytes)
// or quoted in a log line.
class Utf8 final {
public:
    // What one outside text may take of a log line.
    static constexpr std::size_t MAX_LOGGED_BYTES = 2048;

    // Rejects overlong forms, surrogates and code points above U+10FFFF.
    static bool IsValid(std::string_view text);
    // The text with control characters and ill-formed bytes written as \xNN; well-formed
    // non-ASCII characters are kept.
    static std::string Printable(std::string_view text);
    // Printable() of at most `maxBytes` of the text, followed by "... (N bytes)" when it was longer:
    // outside text in a log line can neither forge a line nor flood the log.
    static std::string Bounded(std::string_view text, std::size_t maxBytes = MAX_LOGGED_BYTES);

private:
    // Length of the well-formed sequence starting at `at`, or 0 when there is none.
    static std::size_t SequenceAt(std::string_view text, std::size_t at);
};
