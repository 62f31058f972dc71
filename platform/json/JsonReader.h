#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/json/JsonLimits.h"
#include "platform/json/JsonParseResult.h"

// The one way text becomes JSON in the game: bounded in size and depth, never throws, and every
// failure is one line naming `source` (a resource path or file) and where in it things went wrong.
class JsonReader final {
public:
    static JsonParseResult Parse(std::string_view text, std::string_view source, JsonLimits limits = {});

private:
    // One pass over brackets outside strings; the parser itself has no depth bound.
    static bool NestsDeeperThan(std::string_view text, int maxDepth);
    static JsonParseResult Fail(std::string_view source, const std::string& reason);
    // "line L, column C" of the byte at `offset`.
    static std::string Position(std::string_view text, std::size_t offset);
    static std::string DescribeSyntaxError(std::string_view text, std::size_t byte, const std::string& what);
};
