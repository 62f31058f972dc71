/*
 * Turns JSON text into animation clips and controllers, checking types and ranges as it goes. The
 * readers are handed the dotted name of the key they work on, such as curves[2].keys[0].time, and
 * throw BadKey through Fail when a value does not fit. ParseClip and ParseControllerDraft catch it
 * and answer with an error naming the source and the key, so a half-filled result is dropped. In a
 * controller, parameters and states are read before transitions, which are checked against both.
 * LoadController goes from a resource path to a shared controller or a logged error.
 */
#include "platform/engine/anim/AnimationFileReader.h"

#include <cmath>
#include <set>
#include <utility>

#include "platform/engine/core/Log.h"
#include "platform/engine/services/Resources.h"
#include "platform/json/JsonReader.h"

namespace {

using nlohmann::json;

// Thrown only inside this file, to unwind a parse to the one place that reports it.
struct BadKey {
    // Place of the bad value, for example states[1].clip; callers extend it as they go down into
    // the document.
    std::string key;
    std::string reason;
};

// Being noreturn lets callers use a pointer right after its null check, and lets ReadProperty and
// ReadInterpolation end here without returning a value.
[[noreturn]] void Fail(std::string key, std::string reason) { throw BadKey{std::move(key), std::move(reason)}; }

// Null means the key is absent; a key written as JSON null is still found and then fails its type
// check. The pointer refers into the document and lasts only as long as that does.
const json* Member(const json& object, const char* key) {
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

float FiniteNumber(const json& value, const std::string& key) {
    if (!value.is_number()) {
        Fail(key, "expected a number");
    }
    // Read as a double so the limit is tested before narrowing to float: 1e9 itself passes, 2e9 is
    // refused.
    double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > 1e9) {
        Fail(key, "expected a finite number");
    }
    return static_cast<float>(number);
}

std::string Text(const json& value, const std::string& key) {
    // The type is tested first because get would otherwise throw the library's own exception,
    // which the BadKey handlers do not catch.
    if (!value.is_string()) {
        Fail(key, "expected a text");
    }
    return value.get<std::string>();
}

bool Flag(const json& value, const std::string& key) {
    if (!value.is_boolean()) {
        Fail(key, "expected true or false");
    }
    return value.get<bool>();
}

// Hands back the value it was given, so the check can stand where the value is used; nothing is
// copied.
const json& ObjectAt(const json& value, const std::string& key) {
    if (!value.is_object()) {
        Fail(key, "expected an object");
    }
    return value;
}

// The limit is inclusive: with maxSize 4096 a list of 4096 entries passes and one of 4097 fails.
// It is tested before an entry is read.
const json& ArrayAt(const json& value, const std::string& key, std::size_t maxSize) {
    if (!value.is_array()) {
        Fail(key, "expected a list");
    }
    if (value.size() > maxSize) {
        Fail(key, "more than " + std::to_string(maxSize) + " entries");
    }
    return value;
}

// The match is exact, including case, so "Position" is unknown. The names in the error text must
// be kept in step with NAMES by hand.
AnimatedProperty ReadProperty(const json& value, const std::string& key) {
    static const std::pair<const char*, AnimatedProperty> NAMES[] = {{"position", AnimatedProperty::Position},
                                                                     {"scale", AnimatedProperty::Scale},
                                                                     {"rotation", AnimatedProperty::Rotation},
                                                                     {"color", AnimatedProperty::Color},
                                                                     {"alpha", AnimatedProperty::Alpha}};
    std::string name = Text(value, key);
    for (const auto& [known, property] : NAMES) {
        if (name == known) {
            return property;
        }
    }
    Fail(key, "unknown property '" + name + "' (position, scale, rotation, color, alpha)");
}

// Called only when the key is present, so an animation key without one keeps its Linear default.
KeyInterpolation ReadInterpolation(const json& value, const std::string& key) {
    static const std::pair<const char*, KeyInterpolation> NAMES[] = {{"linear", KeyInterpolation::Linear},
                                                                     {"easeIn", KeyInterpolation::EaseIn},
                                                                     {"easeOut", KeyInterpolation::EaseOut},
                                                                     {"easeInOut", KeyInterpolation::EaseInOut},
                                                                     {"step", KeyInterpolation::Step}};
    std::string name = Text(value, key);
    for (const auto& [known, interpolation] : NAMES) {
        if (name == known) {
            return interpolation;
        }
    }
    Fail(key, "unknown interpolation '" + name + "' (linear, easeIn, easeOut, easeInOut, step)");
}

// Vectors may leave out z (0 for a position, 1 for a scale) and colours their alpha (1).
std::array<float, 4> ReadValue(const json& value, AnimatedProperty property, const std::string& key) {
    int channels = AnimationCurve::ChannelCount(property);
    // A single-channel property is written as a bare number, not as a list.
    if (channels == 1) {
        return {FiniteNumber(value, key), 0.0f, 0.0f, 0.0f};
    }
    // Defaults go in first and the given numbers overwrite them from the left: scale [2, 3]
    // becomes {2, 3, 1, 1} and colour [1, 0, 0] becomes {1, 0, 0, 1}.
    std::array<float, 4> result{0.0f, 0.0f, property == AnimatedProperty::Scale ? 1.0f : 0.0f, 1.0f};
    // Only the last channel may be left out: three channels take 2 or 3 numbers, four take 3 or 4.
    // The upper bound also keeps the loop below inside the four slots of result.
    if (!value.is_array() || value.size() < static_cast<std::size_t>(channels - 1) ||
        value.size() > static_cast<std::size_t>(channels)) {
        Fail(key, "expected a list of " + std::to_string(channels - 1) + " or " + std::to_string(channels) + " numbers");
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        result[i] = FiniteNumber(value[i], key + "[" + std::to_string(i) + "]");
    }
    return result;
}

AnimationKey ReadKey(const json& value, AnimatedProperty property, const std::string& key) {
    ObjectAt(value, key);
    AnimationKey result;
    const json* time = Member(value, "time");
    const json* keyValue = Member(value, "value");
    if (time == nullptr) {
        Fail(key + ".time", "missing");
    }
    if (keyValue == nullptr) {
        Fail(key + ".value", "missing");
    }
    result.time = FiniteNumber(*time, key + ".time");
    if (result.time < 0.0f) {
        Fail(key + ".time", "must not be negative");
    }
    result.value = ReadValue(*keyValue, property, key + ".value");
    if (const json* interpolation = Member(value, "interpolation")) {
        result.interpolation = ReadInterpolation(*interpolation, key + ".interpolation");
    }
    return result;
}

AnimationCurve ReadCurve(const json& value, const std::string& key) {
    ObjectAt(value, key);
    AnimationCurve curve;
    // The path is only checked to be text; whether such a child exists shows when Animator looks
    // it up.
    if (const json* path = Member(value, "path")) {
        curve.path = Text(*path, key + ".path");
    }
    const json* property = Member(value, "property");
    if (property == nullptr) {
        Fail(key + ".property", "missing");
    }
    // Has to come before the keys, because the property decides how many numbers each key's value
    // needs.
    curve.property = ReadProperty(*property, key + ".property");
    const json* keys = Member(value, "keys");
    if (keys == nullptr) {
        Fail(key + ".keys", "missing");
    }
    const json& list = ArrayAt(*keys, key + ".keys", AnimationFileReader::MAX_KEYS);
    if (list.empty()) {
        Fail(key + ".keys", "needs at least one key");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string keyName = key + ".keys[" + std::to_string(i) + "]";
        curve.keys.push_back(ReadKey(list[i], curve.property, keyName));
        // Keeps the sorted order that AnimationCurve promises. Equal times are allowed: 0, 0.5,
        // 0.5 passes, while 0, 0.5, 0.4 fails at keys[2].time.
        if (i > 0 && curve.keys[i].time < curve.keys[i - 1].time) {
            Fail(keyName + ".time", "keys must be in time order");
        }
    }
    return curve;
}

AnimationClip ReadClip(const json& document, std::string_view source) {
    ObjectAt(document, "(top level)");
    AnimationClip clip;
    // The name comes from the source, not from the document.
    clip.name = std::string(source);
    const json* duration = Member(document, "duration");
    if (duration == nullptr) {
        Fail("duration", "missing");
    }
    clip.duration = FiniteNumber(*duration, "duration");
    if (clip.duration < 0.0f) {
        Fail("duration", "must not be negative");
    }
    if (const json* loop = Member(document, "loop")) {
        clip.loop = Flag(*loop, "loop");
    }
    // Curves are optional; a clip without them still has its duration.
    if (const json* curves = Member(document, "curves")) {
        const json& list = ArrayAt(*curves, "curves", AnimationFileReader::MAX_CURVES);
        for (std::size_t i = 0; i < list.size(); ++i) {
            clip.curves.push_back(ReadCurve(list[i], "curves[" + std::to_string(i) + "]"));
        }
    }
    return clip;
}

// Parameters are optional, but a transition can only name one declared here, so this has to run
// before ReadTransitions.
void ReadParameters(const json& document, AnimatorController& controller) {
    const json* parameters = Member(document, "parameters");
    if (parameters == nullptr) {
        return;
    }
    ObjectAt(*parameters, "parameters");
    for (const auto& entry : parameters->items()) {
        const std::string& name = entry.key();
        if (name.empty()) {
            Fail("parameters", "a parameter needs a name");
        }
        controller.parameters[name] = Flag(entry.value(), "parameters." + name);
    }
}

// The returned clip paths run in step with controller.states: entry i belongs to state i, and a
// state without a clip gets an empty string. ParseController attaches the loaded clips by that
// index, so both lists must grow together.
std::vector<std::string> ReadStates(const json& document, AnimatorController& controller) {
    const json* states = Member(document, "states");
    if (states == nullptr) {
        Fail("states", "missing");
    }
    const json& list = ArrayAt(*states, "states", AnimationFileReader::MAX_STATES);
    if (list.empty()) {
        Fail("states", "needs at least one state");
    }
    std::vector<std::string> clipPaths;
    std::set<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string key = "states[" + std::to_string(i) + "]";
        ObjectAt(list[i], key);
        const json* name = Member(list[i], "name");
        if (name == nullptr) {
            Fail(key + ".name", "missing");
        }
        AnimatorState state;
        state.name = Text(*name, key + ".name");
        // The name * is reserved because ReadTransitions reads it as any state. A repeated name
        // makes insert answer false, and it is refused because FindState would only ever return
        // the first of the two.
        if (state.name.empty() || state.name == "*" || !names.insert(state.name).second) {
            Fail(key + ".name", "must be a non-empty name used once");
        }
        const json* clip = Member(list[i], "clip");
        std::string clipPath = clip != nullptr ? Text(*clip, key + ".clip") : "";
        std::string reason;
        // The path is checked here, before ParseController tries to load it; on refusal, reason
        // becomes the error text.
        if (!clipPath.empty() && !Resources::IsSafeRelativePath(clipPath, &reason)) {
            Fail(key + ".clip", reason);
        }
        controller.states.push_back(std::move(state));
        clipPaths.push_back(std::move(clipPath));
    }
    return clipPaths;
}

void ReadTransitions(const json& document, AnimatorController& controller) {
    const json* transitions = Member(document, "transitions");
    if (transitions == nullptr) {
        return;
    }
    // Room for 256 * 4 = 1024 transitions.
    const json& list = ArrayAt(*transitions, "transitions", AnimationFileReader::MAX_STATES * 4);
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string key = "transitions[" + std::to_string(i) + "]";
        ObjectAt(list[i], key);
        AnimatorTransition transition;
        if (const json* from = Member(list[i], "from")) {
            transition.from = Text(*from, key + ".from");
            // An absent "from" and "*" both end as the empty string, which Animator matches with
            // any state. An empty string in the file is an error, since no state can have an empty
            // name.
            if (transition.from == "*") {
                transition.from.clear();
            } else if (controller.FindState(transition.from) == nullptr) {
                Fail(key + ".from", "no state named '" + transition.from + "'");
            }
        }
        const json* to = Member(list[i], "to");
        const json* parameter = Member(list[i], "parameter");
        // The assignment inside the test runs only when the key exists, so the name is stored and
        // checked in one step. An absent key and an unknown state give the same message.
        if (to == nullptr || controller.FindState(transition.to = Text(*to, key + ".to")) == nullptr) {
            Fail(key + ".to", "must name a state");
        }
        if (parameter == nullptr ||
            !controller.parameters.contains(transition.parameter = Text(*parameter, key + ".parameter"))) {
            Fail(key + ".parameter", "must name a declared parameter");
        }
        if (const json* value = Member(list[i], "value")) {
            transition.value = Flag(*value, key + ".value");
        }
        controller.transitions.push_back(std::move(transition));
    }
}

}  // namespace

// Text that does not parse is reported with the parser's message, a bad key with its place and
// reason; in both cases the clip stays empty.
AnimationFileReader::ClipResult AnimationFileReader::ParseClip(std::string_view text, std::string_view source) {
    JsonParseResult parsed = JsonReader::Parse(text, source);
    if (!parsed.Ok()) {
        return {std::nullopt, "Animation clip '" + std::string(source) + "': " + parsed.error};
    }
    try {
        return {ReadClip(*parsed.value, source), ""};
    } catch (const BadKey& bad) {
        return {std::nullopt, "Animation clip '" + std::string(source) + "' is bad at " + bad.key + ": " + bad.reason};
    }
}

// Builds the controller without opening a clip file. Its states have null clips until
// ParseController loads the paths returned beside it.
AnimationFileReader::Draft AnimationFileReader::ParseControllerDraft(std::string_view text, std::string_view source) {
    JsonParseResult parsed = JsonReader::Parse(text, source);
    if (!parsed.Ok()) {
        return {std::nullopt, {}, "Animator controller '" + std::string(source) + "': " + parsed.error};
    }
    try {
        const json& document = ObjectAt(*parsed.value, "(top level)");
        AnimatorController controller;
        controller.name = std::string(source);
        ReadParameters(document, controller);
        std::vector<std::string> clipPaths = ReadStates(document, controller);
        // ReadStates refuses an empty list, so there is a first state to take. An "entry" key
        // replaces this default and must name an existing state.
        controller.entryState = controller.states.front().name;
        if (const json* entry = Member(document, "entry")) {
            controller.entryState = Text(*entry, "entry");
            if (controller.FindState(controller.entryState) == nullptr) {
                Fail("entry", "no state named '" + controller.entryState + "'");
            }
        }
        ReadTransitions(document, controller);
        return {std::move(controller), std::move(clipPaths), ""};
    } catch (const BadKey& bad) {
        return {std::nullopt, {}, "Animator controller '" + std::string(source) + "' is bad at " + bad.key + ": " + bad.reason};
    }
}

std::shared_ptr<const AnimatorController> AnimationFileReader::LoadController(const Resources& resources,
                                                                              const std::string& path) {
    std::optional<std::string> text = resources.LoadText(path);
    if (!text) {
        Log::Error("Animator controller '" + path + "' was not found");
        return nullptr;
    }
    // Clip files come from the same resources as the controller. The lambda may capture them by
    // reference because ParseController only calls it before returning.
    ControllerResult result =
        ParseController(*text, path, [&resources](const std::string& clipPath) { return resources.LoadText(clipPath); });
    if (!result.controller) {
        Log::Error(result.error);
        return nullptr;
    }
    // The controller is const from here on, so animators can keep pointers to its states.
    return std::make_shared<const AnimatorController>(std::move(*result.controller));
}
