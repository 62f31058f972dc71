#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

// Key lookup for configuration documents, which people edit by hand.
class JsonKeys final {
public:
    // The member with exactly that key, else the first one equal ignoring ASCII letter case;
    // null when there is none or `object` is not an object.
    static const nlohmann::json* FindMember(const nlohmann::json& object, std::string_view key);

    static bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);
};
