#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/automation/ScriptStep.h"

// Reads an automation script: a JSON list of steps such as {"step": "tap", "at": "Canvas/Play"}.
// A bad file is one line naming the source, the step index and what was wrong.
class ScriptParser final {
public:
    static constexpr std::size_t MAX_BYTES = 1024 * 1024;
    static constexpr int MAX_DEPTH = 8;
    static constexpr std::size_t MAX_STEPS = 10000;
    static constexpr int MAX_FRAMES = 1000000;
    static constexpr double MAX_SECONDS = 86400.0;
    static constexpr int DEFAULT_DRAG_FRAMES = 10;

    struct Result {
        std::vector<ScriptStep> steps;
        std::string error;  // empty on success
        bool Ok() const { return error.empty(); }
    };

    static Result Parse(std::string_view text, std::string_view source);
    static std::optional<KeyCode> KeyByName(std::string_view name);

private:
    // Throws ScriptError (internal) with a reason that the caller prefixes with the step.
    static ScriptStep ParseStep(const nlohmann::json& step);
};
