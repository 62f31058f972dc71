#pragma once
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/sandbox/SandboxError.h"

// How the sandbox consent SDK behaves: where the device is taken to be and how its steps fail.
struct UmpProfile {
    enum class Geography { Device, EEA, Other };

    struct Step {
        std::pair<double, double> latency{0.2, 0.6};
        double failure = 0.0;
        SandboxError error;
    };

    Geography geography = Geography::Device;
    bool formAvailable = true;
    Step update;
    Step formLoad;
    double formShowFailure = 0.0;
    SandboxError formShowError;
    std::string error;  // non-empty: the profile is unusable and every update fails

    static UmpProfile Read(const nlohmann::json& document, const std::string& source);
    // Whether the regulated-region rules apply to a device with this locale ("de_DE", "pt", "en_US").
    static bool IsEeaLocale(const std::string& locale);
};
