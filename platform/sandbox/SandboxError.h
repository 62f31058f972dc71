#pragma once
#include <string>

// What a stand-in reports when something fails: a code and a message, as the real SDKs do.
struct SandboxError {
    int code = 0;
    std::string message;

    std::string Describe() const { return std::to_string(code) + " - " + message; }
    bool operator==(const SandboxError&) const = default;
};
