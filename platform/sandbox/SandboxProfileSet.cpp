/*
 * Gathers the SDK profiles in three layers: the resource folder, then an optional file laid over
 * them, then single overrides. Only the folder creates profiles; the later layers can change those
 * but not add an SDK. A problem that belongs to a known SDK is stored in its profile, others go to
 * _loose, and Errors joins the two. Loading goes on after a problem, so one broken profile does
 * not stop the rest. Keys and ranges inside a document are not checked here, apart from an
 * override's key and kind.
 */
#include "platform/sandbox/SandboxProfileSet.h"

#include "platform/engine/services/RegularFileReader.h"
#include "platform/engine/services/Resources.h"
#include "platform/json/JsonReader.h"

namespace {

constexpr std::size_t MAX_SET_BYTES = 1024 * 1024;

// Control characters become '?' so that quoted input cannot break a message over several lines,
// and long input is cut after 80 bytes.
std::string Quoted(std::string_view text) {
    constexpr std::size_t MAX_SHOWN = 80;
    std::string shown;
    for (char c : text.substr(0, MAX_SHOWN)) {
        shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    }
    return "'" + shown + (text.size() > MAX_SHOWN ? "…'" : "'");
}

const char* KindOf(const nlohmann::json& value) {
    if (value.is_boolean()) return "true or false";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a text";
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    return "null";
}

// Objects are merged key by key, and anything else is replaced whole, lists included. Laying
// {"latency": [2, 3]} over {"fill": 1, "latency": [0, 1]} keeps fill and gives latency [2, 3]. New
// keys and changed types are let in.
void Merge(nlohmann::json& into, const nlohmann::json& over) {
    if (!into.is_object() || !over.is_object()) {
        into = over;
        return;
    }
    for (const auto& [key, value] : over.items()) {
        if (into.contains(key)) {
            Merge(into[key], value);
        } else {
            into[key] = value;
        }
    }
}

}  // namespace

// The order decides who wins: with fill 1 in the folder, 0.5 in the file and 0 in an override, the
// result is 0.
SandboxProfileSet SandboxProfileSet::Load(const Resources& resources, const Options& options) {
    SandboxProfileSet set;
    for (const std::string& path : resources.ListFolder(FOLDER, ".json")) {
        // The last path part is the SDK name, so "Sandbox/gma" gives "gma"; a path without a slash
        // is taken whole.
        std::string sdk = path.substr(path.find_last_of('/') + 1);
        Profile profile;
        profile.source = path + ".json";
        std::optional<std::string> text = resources.LoadText(path);
        JsonParseResult parsed = text ? JsonReader::Parse(*text, profile.source) : JsonParseResult{};
        if (!text) {
            profile.error = profile.source + ": cannot be read";
        } else if (!parsed.Ok()) {
            profile.error = parsed.error;
        } else if (!parsed.value->is_object()) {
            profile.error = profile.source + ": expected an object";
        } else {
            profile.document = std::move(*parsed.value);
        }
        // Stored even when broken, so that Get can give the real reason instead of saying there is
        // no such profile.
        set._profiles[sdk] = std::move(profile);
    }
    if (!options.file.empty()) {
        RegularFileReader::Result<std::string> read = RegularFileReader::ReadText(options.file, MAX_SET_BYTES);
        if (!read.Ok()) {
            set._loose.push_back("Sandbox: --sandbox '" + options.file + "' " + read.reason);
        } else if (JsonParseResult parsed = JsonReader::Parse(read.content, options.file); !parsed.Ok()) {
            set._loose.push_back("Sandbox: " + parsed.error);
        } else {
            set.LayOver(*parsed.value, options.file);
        }
    }
    for (const std::string& assignment : options.overrides) {
        // The result can be ignored, since a failed override has already left its message in the
        // set.
        set.ApplyOverride(assignment);
    }
    return set;
}

// A bad entry is reported and skipped while the others are still applied. Merging does not clear
// an error the profile already has.
void SandboxProfileSet::LayOver(const nlohmann::json& set, const std::string& source) {
    if (!set.is_object()) {
        _loose.push_back("Sandbox: " + source + ": expected an object of profiles by SDK name");
        return;
    }
    for (const auto& [sdk, values] : set.items()) {
        auto found = _profiles.find(sdk);
        if (found == _profiles.end()) {
            _loose.push_back("Sandbox: " + source + ": " + Quoted(sdk) + " is no sandbox SDK");
            continue;
        }
        Profile& profile = found->second;
        if (!values.is_object()) {
            profile.error = source + ": " + sdk + ": expected an object";
            continue;
        }
        Merge(profile.document, values);
        // The source grows with each layer, so a later message about a value names everything that
        // may have set it.
        profile.source += " + " + source;
    }
}

std::string SandboxProfileSet::CheckOverrideSyntax(std::string_view assignment) {
    std::size_t equals = assignment.find('=');
    std::size_t dot = assignment.find('.');
    // There must be a name before the first dot and a key between it and the equals sign: "gma.=1"
    // fails because dot + 1 is 4, the place of the sign. That test also comes before the index
    // equals - 1, which it keeps from going below 0.
    if (equals == std::string_view::npos || dot == std::string_view::npos || dot == 0 || dot + 1 >= equals ||
        assignment[equals - 1] == '.') {
        return "expected sdk.key=value (for example gma.ads.rewarded.fill=0), found " + Quoted(assignment);
    }
    return {};
}

bool SandboxProfileSet::ApplyOverride(std::string_view assignment) {
    std::string syntax = CheckOverrideSyntax(assignment);
    if (!syntax.empty()) {
        _loose.push_back("Sandbox: --sandbox-set " + syntax);
        return false;
    }
    // The first equals sign splits the text, so the value may contain more of them.
    std::size_t equals = assignment.find('=');
    std::string_view name = assignment.substr(0, equals);
    std::string_view valueText = assignment.substr(equals + 1);
    std::string sdk(name.substr(0, name.find('.')));
    auto found = _profiles.find(sdk);
    if (found == _profiles.end()) {
        _loose.push_back("Sandbox: --sandbox-set " + Quoted(assignment) + ": " + Quoted(sdk) + " is no sandbox SDK");
        return false;
    }
    Profile& profile = found->second;
    std::string where = "--sandbox-set " + Quoted(assignment);
    nlohmann::json* node = &profile.document;
    std::string_view rest = name.substr(sdk.size() + 1);
    // Follows existing keys only, so a mistyped key is an error rather than a new entry. Lists
    // cannot be entered; they are replaced whole.
    while (!rest.empty()) {
        std::size_t dot = rest.find('.');
        std::string key(rest.substr(0, dot));
        if (!node->is_object() || !node->contains(key)) {
            profile.error = where + ": the " + sdk + " profile has no key " + Quoted(name.substr(sdk.size() + 1));
            return false;
        }
        node = &(*node)[key];
        rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
    }
    JsonParseResult parsed = JsonReader::Parse(valueText, where);
    // Text that does not parse as JSON is taken as a plain string, so reward=never works without
    // quotes.
    nlohmann::json value = parsed.Ok() ? *parsed.value : nlohmann::json(std::string(valueText));
    // Any two numbers count as the same kind, so the integer 0 may replace 1.0.
    bool sameKind = (value.is_number() && node->is_number()) || value.type() == node->type();
    if (!sameKind) {
        profile.error = where + ": expected " + KindOf(*node) + ", found " + KindOf(value);
        return false;
    }
    *node = std::move(value);
    profile.source += " + " + where;
    return true;
}

// An unknown SDK gives a profile with its error set, so callers check one field in either case.
SandboxProfileSet::Profile SandboxProfileSet::Get(std::string_view sdk) const {
    auto found = _profiles.find(sdk);
    if (found != _profiles.end()) {
        return found->second;
    }
    Profile missing;
    missing.source = std::string(FOLDER) + "/" + std::string(sdk) + ".json";
    missing.error = missing.source + ": no such profile in the resource folder";
    return missing;
}

// Each profile holds one error, so a later problem in the same profile replaces the earlier one in
// this list.
std::vector<std::string> SandboxProfileSet::Errors() const {
    std::vector<std::string> errors = _loose;
    for (const auto& [sdk, profile] : _profiles) {
        if (!profile.error.empty()) {
            errors.push_back("Sandbox: " + profile.error);
        }
    }
    return errors;
}
