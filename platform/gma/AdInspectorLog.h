#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/sandbox/SandboxAdKind.h"

namespace GoogleMobileAds {

// What the ad inspector lists: every ad unit the app asked for, with the last result of its load
// and of its show. Written from the SDK's thread and read from the main thread.
class AdInspectorLog final {
public:
    struct Outcome {
        std::string what;  // "loading", "loaded", "failed: 3 - No fill.", "opened", "closed", …
        double at = 0.0;   // seconds on the SDK's clock
    };
    struct Unit {
        SandboxAdKind kind = SandboxAdKind::Banner;
        std::string adUnitId;
        std::optional<Outcome> load;
        std::optional<Outcome> show;
        int loads = 0;  // requests made
        int shows = 0;  // shows opened
    };

    void LoadRequested(SandboxAdKind kind, const std::string& adUnitId, double at);
    void LoadEnded(SandboxAdKind kind, const std::string& adUnitId, std::string what, double at);
    // `opened` counts a show; other outcomes only replace the last one.
    void ShowOutcome(SandboxAdKind kind, const std::string& adUnitId, std::string what, double at, bool opened = false);
    // In the order the units were first seen.
    std::vector<Unit> Units() const;

private:
    Unit& Find(SandboxAdKind kind, const std::string& adUnitId);  // under the lock

    mutable std::mutex _mutex;
    std::vector<Unit> _units;
};

}  // namespace GoogleMobileAds
