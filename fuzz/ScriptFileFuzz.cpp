/*
 * Parses arbitrary bytes as an automation script and traps when the result breaks what is demanded
 * here: no steps from a failed parse, numbers within limits, and a usable target for the step's
 * action.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/automation/ScriptParser.h"

namespace {

// Either a path or a point is enough to aim at something.
bool Aims(const ScriptTarget& target) { return !target.path.empty() || target.point.has_value(); }

bool ValidTarget(ScriptAction action, const ScriptStep& step) {
    switch (action) {
        case ScriptAction::Press:
        case ScriptAction::Release:
        case ScriptAction::Tap: return Aims(step.at);
        // Needs both ends and at least one frame, which is stricter than the general bound below,
        // where 0 frames pass.
        case ScriptAction::Drag: return Aims(step.at) && Aims(step.to) && step.frames >= 1;
        case ScriptAction::Key: return step.key != KeyCode::None;
        case ScriptAction::AssertActive:
        case ScriptAction::AssertInactive:
        case ScriptAction::AssertShown:
        case ScriptAction::AssertText: return !step.path.empty();
        case ScriptAction::Screenshot: return !step.file.empty();
        case ScriptAction::WaitUntil: return !step.path.empty() && step.seconds > 0.0;
        // The remaining actions need no target; the caller still checks their numbers.
        default: return true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::QuietLog();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ScriptParser::Result result = ScriptParser::Parse(text, "fuzz.json");
    if (!result.Ok() && !result.steps.empty()) {
        __builtin_trap();  // a bad script yields no steps at all
    }
    // Whatever was accepted lies inside the bounds the runner relies on.
    for (const ScriptStep& step : result.steps) {
        // A NaN in seconds fails these comparisons, so it traps as well.
        bool bounded = step.frames >= 0 && step.frames <= ScriptParser::MAX_FRAMES && step.seconds >= 0.0 &&
                       step.seconds <= ScriptParser::MAX_SECONDS && step.superSize >= 1 && step.superSize <= 8;
        if (!bounded || !ValidTarget(step.action, step)) {
            __builtin_trap();
        }
    }
    return 0;
}
