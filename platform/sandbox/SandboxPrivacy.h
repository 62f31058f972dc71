#pragma once
#include <atomic>

// What the consent stand-in last recorded about personalised ads, read by the ad stand-ins the
// way real ad SDKs read the consent SDK's stored decision. Any thread.
class SandboxPrivacy final {
public:
    void SetPersonalisedAdsRefused(bool refused) { _refused.store(refused); }
    bool IsPersonalisedAdsRefused() const { return _refused.load(); }

private:
    std::atomic<bool> _refused{false};
};
