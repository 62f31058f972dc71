#pragma once
#include <string_view>

// UTF-8 well-formedness, for text that will be written out as JSON (the writer refuses bad bytes).
class Utf8 final {
public:
    // Rejects overlong forms, surrogates and code points above U+10FFFF.
    static bool IsValid(std::string_view text);
};
