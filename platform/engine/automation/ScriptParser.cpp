/*
 * Turns a JSON list into script steps, or into one error line naming the step that failed. For
 * each element ParseStep finds the action by name, then ParseBody checks the keys that action
 * allows and fills the matching fields of the step. The helpers report bad input by throwing
 * StepError, which Parse catches, so callers get a Result and not an exception. Checking is
 * strict: unknown keys, wrong types and values out of range all stop the parse.
 */
#include "platform/engine/automation/ScriptParser.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/json/JsonReader.h"

namespace {

// Internal only: Parse turns it into the result's error line.
class StepError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Json = nlohmann::json;

struct ActionName {
    const char* name;
    ScriptAction action;
};

// Script names are matched exactly, case included. "wait" stands for both kinds of wait: it starts
// as WaitFrames, and ParseWait changes it to WaitSeconds when the step gives seconds.
constexpr ActionName ACTIONS[] = {
    {"wait", ScriptAction::WaitFrames},
    {"press", ScriptAction::Press},
    {"release", ScriptAction::Release},
    {"tap", ScriptAction::Tap},
    {"drag", ScriptAction::Drag},
    {"key", ScriptAction::Key},
    {"assertActive", ScriptAction::AssertActive},
    {"assertInactive", ScriptAction::AssertInactive},
    {"assertShown", ScriptAction::AssertShown},
    {"assertMissing", ScriptAction::AssertMissing},
    {"assertText", ScriptAction::AssertText},
    {"screenshot", ScriptAction::Screenshot},
    {"background", ScriptAction::Background},
    {"foreground", ScriptAction::Foreground},
    {"waitUntil", ScriptAction::WaitUntil},
};

// Rejects keys the action does not use, so a misspelt optional key such as "frame" in a drag is an
// error and does not quietly fall back to the default. "step" itself is accepted for every action.
void AllowOnly(const Json& step, std::initializer_list<const char*> keys) {
    for (const auto& [key, value] : step.items()) {
        bool known = key == "step";
        for (const char* allowed : keys) {
            known = known || key == allowed;
        }
        if (!known) {
            throw StepError("unknown key '" + key + "'");
        }
    }
}

// Returns a reference into the step, valid only while the parsed document lives.
const Json& Required(const Json& step, const char* key) {
    auto found = step.find(key);
    if (found == step.end()) {
        throw StepError(std::string("missing '") + key + "'");
    }
    return *found;
}

std::string NonEmptyString(const Json& step, const char* key) {
    const Json& value = Required(step, key);
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        throw StepError(std::string("'") + key + "' must be a non-empty string");
    }
    return value.get<std::string>();
}

// Both limits are included. A number written as 3.0 is a float to the JSON library and is refused.
// The comparison is made in long long, so 5000000000 is rejected before the cast could cut it down
// to an int.
int IntegerIn(const Json& value, const char* key, int minimum, int maximum) {
    if (!value.is_number_integer() || value.get<long long>() < minimum || value.get<long long>() > maximum) {
        throw StepError(std::string("'") + key + "' must be a whole number in " + std::to_string(minimum) + ".." +
                        std::to_string(maximum));
    }
    return static_cast<int>(value.get<long long>());
}

// Fills either path or point, depending on the JSON type: "Menu/Play" is a path, [120, 48.5] a
// point. An empty string, a list of another length or a coordinate beyond the limit drops through
// to the one error at the end.
ScriptTarget Target(const Json& step, const char* key) {
    const Json& value = Required(step, key);
    ScriptTarget target;
    if (value.is_string() && !value.get_ref<const std::string&>().empty()) {
        target.path = value.get<std::string>();
        return target;
    }
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
        double x = value[0].get<double>();
        double y = value[1].get<double>();
        constexpr double LIMIT = 1.0e6;
        // Checked as doubles, before narrowing to float; negative coordinates are allowed.
        if (std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= LIMIT && std::fabs(y) <= LIMIT) {
            target.point = Vector2(static_cast<float>(x), static_cast<float>(y));
            return target;
        }
    }
    throw StepError(std::string("'") + key + "' must be an object path or a screen point [x, y] in pixels");
}

ScriptAction ActionOf(const Json& step) {
    const Json& name = Required(step, "step");
    if (name.is_string()) {
        for (const ActionName& entry : ACTIONS) {
            if (name.get_ref<const std::string&>() == entry.name) {
                return entry.action;
            }
        }
        throw StepError("unknown step '" + name.get<std::string>() + "'");
    }
    throw StepError("'step' must be a string");
}

// The minimum is either 0, which allows zero, or a tiny positive number, which shuts out only zero
// and below. The message shows the second case as an open bracket, "(0..", closed by "]".
double Seconds(const Json& value, const char* key, double minimum) {
    // Written as a negated >= so that a NaN would fail too.
    if (!value.is_number() || !(value.get<double>() >= minimum) || value.get<double>() > ScriptParser::MAX_SECONDS) {
        throw StepError(std::string("'") + key + "' must be a number in " + (minimum > 0.0 ? "(0" : "0") + ".." +
                        std::to_string(static_cast<int>(ScriptParser::MAX_SECONDS)) + (minimum > 0.0 ? "]" : ""));
    }
    return value.get<double>();
}

void ParseWait(const Json& json, ScriptStep& step) {
    AllowOnly(json, {"seconds", "frames"});
    bool hasSeconds = json.contains("seconds");
    // Equal flags mean both keys are present or neither is, and both cases are errors.
    if (hasSeconds == json.contains("frames")) {
        throw StepError("a wait needs exactly one of 'seconds' or 'frames'");
    }
    if (!hasSeconds) {
        step.frames = IntegerIn(json["frames"], "frames", 0, ScriptParser::MAX_FRAMES);
        return;
    }
    // Replaces the WaitFrames that the name lookup gave.
    step.action = ScriptAction::WaitSeconds;
    step.seconds = Seconds(json["seconds"], "seconds", 0.0);
}

// {"step": "waitUntil", "active" | "inactive" | "shown": path, "timeout": s}, or {"path", "text", "timeout"}.
void ParseWaitUntil(const Json& json, ScriptStep& step) {
    // These keys carry the object path as their own value. "text" is handled apart because it
    // needs a separate "path" beside the expected text.
    static const std::pair<const char*, ScriptAction> ON_A_PATH[] = {
        {"active", ScriptAction::AssertActive},
        {"inactive", ScriptAction::AssertInactive},
        {"shown", ScriptAction::AssertShown},
    };
    AllowOnly(json, {"active", "inactive", "shown", "path", "text", "timeout"});
    // Counts the conditions present, so none and several fail alike. {"active": "A", "shown": "B"}
    // counts 2 and is refused.
    int conditions = json.contains("text") ? 1 : 0;
    for (const auto& [key, check] : ON_A_PATH) {
        conditions += json.contains(key) ? 1 : 0;
    }
    if (conditions != 1) {
        throw StepError("a waitUntil needs exactly one of 'active', 'inactive', 'shown' or 'text'");
    }
    if (json.contains("text")) {
        step.until = ScriptAction::AssertText;
        step.path = NonEmptyString(json, "path");
        if (!json["text"].is_string()) {
            throw StepError("'text' must be a string");
        }
        // Unlike the path, the text may be empty, which lets a script wait for a label to be
        // blank.
        step.text = json["text"].get<std::string>();
    } else {
        // AllowOnly let "path" through for the sake of "text", so the other conditions have to
        // refuse it here.
        if (json.contains("path")) {
            throw StepError("'path' goes with 'text'; 'active', 'inactive' and 'shown' name the path themselves");
        }
        // The count above ensures that exactly one key matches.
        for (const auto& [key, check] : ON_A_PATH) {
            if (json.contains(key)) {
                step.until = check;
                step.path = NonEmptyString(json, key);
            }
        }
    }
    // Zero would fail at once where the author meant an assert.
    step.seconds = Seconds(Required(json, "timeout"), "timeout", std::numeric_limits<double>::min());
}

// Relies on step.action being set already. Each action checks its allowed keys first, so a
// misspelt required key is reported as unknown and not as missing.
void ParseBody(const Json& json, ScriptStep& step) {
    switch (step.action) {
        case ScriptAction::WaitFrames:
        case ScriptAction::WaitSeconds: ParseWait(json, step); return;
        case ScriptAction::Press:
        case ScriptAction::Release:
        case ScriptAction::Tap:
            AllowOnly(json, {"at"});
            step.at = Target(json, "at");
            return;
        case ScriptAction::Drag:
            AllowOnly(json, {"from", "to", "frames"});
            step.at = Target(json, "from");
            step.to = Target(json, "to");
            // The key is tested first because indexing a const JSON object with a missing key is
            // undefined. At least 1 frame is required, whereas a wait may have 0.
            step.frames = json.contains("frames") ? IntegerIn(json["frames"], "frames", 1, ScriptParser::MAX_FRAMES)
                                                  : ScriptParser::DEFAULT_DRAG_FRAMES;
            return;
        case ScriptAction::Key: {
            AllowOnly(json, {"key"});
            std::string name = NonEmptyString(json, "key");
            std::optional<KeyCode> key = ScriptParser::KeyByName(name);
            if (!key) {
                throw StepError("unknown key name '" + name + "'");
            }
            step.key = *key;
            return;
        }
        case ScriptAction::AssertActive:
        case ScriptAction::AssertInactive:
        case ScriptAction::AssertShown:
        case ScriptAction::AssertMissing:
            AllowOnly(json, {"path"});
            step.path = NonEmptyString(json, "path");
            return;
        case ScriptAction::AssertText: {
            AllowOnly(json, {"path", "text"});
            step.path = NonEmptyString(json, "path");
            const Json& text = Required(json, "text");
            if (!text.is_string()) {
                throw StepError("'text' must be a string");
            }
            step.text = text.get<std::string>();
            return;
        }
        case ScriptAction::WaitUntil: ParseWaitUntil(json, step); return;
        case ScriptAction::Background:
        // An empty list still admits "step", so these two take no other key.
        case ScriptAction::Foreground: AllowOnly(json, {}); return;
        case ScriptAction::Screenshot:
            AllowOnly(json, {"file", "superSize"});
            step.file = NonEmptyString(json, "file");
            // Left out, it means 1; otherwise a whole number from 1 to 8.
            step.superSize = json.contains("superSize") ? IntegerIn(json["superSize"], "superSize", 1, 8) : 1;
            return;
    }
}

}  // namespace

// Tries the named keys, then a single lowercase letter or digit, then f1 to f12. Anything else,
// including "A" or "f13", gives no key, and the caller decides how to report it.
std::optional<KeyCode> ScriptParser::KeyByName(std::string_view name) {
    static constexpr std::pair<const char*, KeyCode> NAMED[] = {
        {"backspace", KeyCode::Backspace}, {"tab", KeyCode::Tab},          {"return", KeyCode::Return},
        {"escape", KeyCode::Escape},       {"space", KeyCode::Space},      {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},      {"right", KeyCode::RightArrow}, {"left", KeyCode::LeftArrow},
    };
    for (const auto& [keyName, key] : NAMED) {
        if (name == keyName) {
            return key;
        }
    }
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'))) {
        // Relies on KeyCode giving letters and digits their character values.
        return static_cast<KeyCode>(name[0]);
    }
    // A lone "f" was taken as a letter above. Checking for digits first keeps std::stoi from
    // throwing, and two digits at most cannot overflow.
    if ((name.size() == 2 || name.size() == 3) && name[0] == 'f' &&
        name.substr(1).find_first_not_of("0123456789") == std::string_view::npos) {
        int number = std::stoi(std::string(name.substr(1)));
        if (number >= 1 && number <= 12) {
            // Relies on the function keys being consecutive: "f12" gives F1 + 11. A leading zero
            // is accepted, so "f05" is F5.
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + number - 1);
        }
    }
    return std::nullopt;
}

// Throws on bad input. The action has to be found first, since ParseBody chooses its checks by it.
ScriptStep ScriptParser::ParseStep(const Json& json) {
    if (!json.is_object()) {
        throw StepError("a step must be an object");
    }
    ScriptStep step;
    step.action = ActionOf(json);
    ParseBody(json, step);
    return step;
}

// On failure the error is set and steps is empty. An empty list is valid and gives no steps and no
// error.
ScriptParser::Result ScriptParser::Parse(std::string_view text, std::string_view source) {
    Result result;
    JsonParseResult parsed = JsonReader::Parse(text, source, JsonLimits{MAX_BYTES, MAX_DEPTH});
    if (!parsed.Ok()) {
        result.error = "Script " + parsed.error;
        return result;
    }
    const Json& document = *parsed.value;
    std::string prefix = "Script '" + std::string(source) + "'";
    if (!document.is_array()) {
        result.error = prefix + ": expected a list of steps";
        return result;
    }
    // Checked before any step is parsed, so an overlong script costs no further work.
    if (document.size() > MAX_STEPS) {
        result.error = prefix + ": more than " + std::to_string(MAX_STEPS) + " steps";
        return result;
    }
    for (std::size_t index = 0; index < document.size(); ++index) {
        // Catches every std::exception, so an error thrown by the JSON library is also reported
        // against its step.
        try {
            result.steps.push_back(ParseStep(document[index]));
        } catch (const std::exception& error) {
            // Steps already parsed are dropped, so a faulty script is not run halfway.
            result.steps.clear();
            // Steps are counted from 0: a mistake in the third one is reported as "step 2".
            result.error = prefix + " step " + std::to_string(index) + ": " + error.what();
            return result;
        }
    }
    return result;
}
