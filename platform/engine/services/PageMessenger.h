#pragma once
#include <string>
#include <string_view>

#include "platform/engine/services/PageValue.h"

class World;

// Delivers a page's message to the active scene object of that name: every component of it that
// receives page messages gets the entry point and its argument. Main thread only.
class PageMessenger final {
public:
    static constexpr std::size_t MAX_LOGGED_CHARS = 120;

    // False (logged) when no such object is active or none of its components has that entry point.
    static bool SendMessage(World& world, std::string_view objectName, std::string_view entryPoint, const PageValue& value);
    // The argument as a log line shows it: a number, or the text quoted, bounded and printable.
    static std::string Describe(const PageValue& value);
    static std::string Quote(std::string_view text);
};
