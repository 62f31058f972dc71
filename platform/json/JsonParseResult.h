#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// Either a parsed document or one line saying what was wrong and where.
struct JsonParseResult {
    std::optional<nlohmann::json> value;
    std::string error;

    bool Ok() const { return value.has_value(); }
};
