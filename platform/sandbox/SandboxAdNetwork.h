#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sandbox/ITestAdPresenter.h"
#include "platform/sandbox/SandboxAdKind.h"
#include "platform/sandbox/SandboxAdProfile.h"
#include "platform/sandbox/SandboxError.h"
#include "platform/sandbox/SandboxRequestTags.h"

class SandboxEnvironment;
class SandboxScheduler;

// The behaviour the sandbox ad networks share: initialisation, loads that fill or fail, full-screen
// shows with their opened, reward and closed reports, and banner strips, all as the network's
// profile says. Calls come on the main thread and return at once; every report comes later on
// the network's worker thread. Outcomes are drawn when the call comes in, so seeded runs repeat.
class SandboxAdNetwork final {
public:
    using Completion = std::function<void(std::optional<SandboxError> error)>;
    struct ShowListener {
        std::function<void()> opened;
        std::function<void(SandboxError error)> failedToShow;
        std::function<void()> rewarded;
        std::function<void()> closed;
    };

    // `sdk` names the profile and the worker ("gma"); `displayName` is shown on the test ads.
    SandboxAdNetwork(SandboxEnvironment& environment, std::string sdk, std::string displayName);

    const SandboxAdProfile& Profile() const { return _profile; }
    const std::string& DisplayName() const { return _displayName; }
    SandboxScheduler& Worker() { return _worker; }
    bool IsInitialized() const { return _initialized->load(); }

    void Initialize(Completion onComplete);
    void Load(SandboxAdKind kind, Completion onLoaded);
    void Show(SandboxAdKind kind, const SandboxRequestTags& tags, ShowListener listener);
    int ShowBanner(const SandboxRequestTags& tags, const TestBannerPlacement& placement);
    void HideBanner(int id);
    // The request's tags with what the consent decision adds.
    SandboxRequestTags Effective(const SandboxRequestTags& tags) const;

private:
    SandboxEnvironment& _environment;
    SandboxScheduler& _worker;
    std::string _sdk;
    std::string _displayName;
    SandboxAdProfile _profile;
    // Shared with pending reports, which may run after this network is gone.
    std::shared_ptr<std::atomic<bool>> _initialized = std::make_shared<std::atomic<bool>>(false);
};
