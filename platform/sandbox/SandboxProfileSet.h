#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class Resources;

// The profiles of every stand-in: the shipped ones under "Sandbox/" in the resource folder (one
// file per SDK, named after it), laid over by a tester's set file and then by single overrides.
// A problem is one error line for the SDK it concerns, which then fails its init; the rest run.
class SandboxProfileSet final {
public:
    static constexpr const char* FOLDER = "Sandbox";

    struct Profile {
        nlohmann::json document = nlohmann::json::object();
        std::string source;  // where it came from, for error lines
        std::string error;   // non-empty: unusable
    };

    struct Options {
        std::string file;                    // {"gma": {...}, "ump": {...}}: values laid over the shipped ones
        std::vector<std::string> overrides;  // "sdk.key.path=value", value as JSON or else as text
    };

    SandboxProfileSet() = default;
    static SandboxProfileSet Load(const Resources& resources, const Options& options);

    // The SDK's profile; one with an error when there is none.
    Profile Get(std::string_view sdk) const;
    void Put(std::string sdk, Profile profile) { _profiles[std::move(sdk)] = std::move(profile); }
    // Every error line, for logging once at start.
    std::vector<std::string> Errors() const;
    // Applies "sdk.key.path=value" to the SDK's document; false with the profile marked bad.
    bool ApplyOverride(std::string_view assignment);
    void LayOver(const nlohmann::json& set, const std::string& source);

    // Syntax only, for the command line: "" when `assignment` has the form "sdk.key=value".
    static std::string CheckOverrideSyntax(std::string_view assignment);

private:
    std::map<std::string, Profile, std::less<>> _profiles;
    std::vector<std::string> _loose;  // errors that concern no single SDK
};
