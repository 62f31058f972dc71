#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sandbox/SandboxAdKind.h"
#include "platform/sandbox/SandboxError.h"

// When a rewarded test ad grants its reward: when its countdown ends (before the close), just
// after the close report, or never.
enum class SandboxRewardTiming { BeforeClose, AfterClose, Never };

// How one ad format of a sandbox network behaves.
struct SandboxAdKindProfile {
    double fill = 1.0;                                  // chance that a load succeeds
    std::pair<double, double> latency{0.5, 1.5};        // seconds a load takes
    std::vector<SandboxError> errors{{3, "No fill."}};  // a failed load reports one of these
    double showFailure = 0.0;                           // chance that a show fails at once
    SandboxError showError{0, "The ad could not be shown."};
    double seconds = 5.0;  // the countdown before the close button shows
    SandboxRewardTiming reward = SandboxRewardTiming::BeforeClose;
    double rewardDelay = 0.2;   // after the close, for AfterClose
    bool neverReports = false;  // the ad opens and its close is never reported
};

// The behaviour of one sandbox ad network, read from its profile.
struct SandboxAdProfile {
    std::pair<double, double> initLatency{0.2, 0.8};
    double initFailure = 0.0;
    SandboxError initError{0, "Internal error."};
    std::array<SandboxAdKindProfile, 5> kinds{};
    nlohmann::json options = nlohmann::json::object();  // network-specific extras
    std::string error;                                  // non-empty: the profile is unusable

    const SandboxAdKindProfile& Kind(SandboxAdKind kind) const { return kinds[static_cast<std::size_t>(kind)]; }

    static SandboxAdProfile Read(const nlohmann::json& document, const std::string& source);
};
