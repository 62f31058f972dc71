/*
 * Shows a loaded ad at most once and turns the network's reports into the ad's events and
 * inspector entries. ShowAd first checks for destruction, reuse, expiry and a backgrounded app; a
 * refusal is recorded at once and its event posted to the worker. After that, the network drives
 * the listener callbacks. They reach the ad through a weak pointer, so the ad must be owned by a
 * shared_ptr for its events to arrive.
 */
#include "platform/gma/FullScreenAd.h"

#include "platform/sandbox/SandboxAdNetwork.h"
#include "platform/sandbox/SandboxAppState.h"
#include "platform/sandbox/SandboxScheduler.h"

namespace GoogleMobileAds {

namespace {

// What the sandbox pays for one impression, in micros of a dollar.
constexpr std::int64_t IMPRESSION_VALUE_MICROS = 1500;

}  // namespace

// The other members read _setup after the move, so it has to be declared before them in the class.
// The lifetime starts here, on the worker's clock.
FullScreenAd::FullScreenAd(Setup setup)
    : _setup(std::move(setup)), _adUnitId(_setup.adUnitId), _tags(_setup.tags), _loadedAt(_setup.network->Worker().Now()) {}

bool FullScreenAd::CanShowAd() const {
    // The limit is exclusive: with a lifetime of 14400 seconds, an ad aged 14399 can be shown and
    // one aged 14400 cannot.
    return !_shown && !_destroyed.load() && _setup.network->Worker().Now() - _loadedAt < _setup.lifetimeSeconds;
}

void FullScreenAd::Record(const std::string& what, bool opened) const {
    if (_setup.inspector != nullptr) {
        _setup.inspector->ShowOutcome(_setup.kind, _adUnitId, what, _setup.network->Worker().Now(), opened);
    }
}

void FullScreenAd::Fail(int code, const std::string& message) {
    Record("failed: " + std::to_string(code) + " - " + message);
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    _setup.network->Worker().Post(0.0, [weak, code, message] {
        std::shared_ptr<FullScreenAd> ad = weak.lock();
        if (ad != nullptr && !ad->IsDestroyed()) {
            ad->_failed.Invoke(AdError(code, message));
        }
    });
}

void FullScreenAd::ShowAd(std::function<void(Reward)> onReward) {
    if (_destroyed.load()) {
        return;
    }
    // Tested before CanShowAd, which is also false for a shown ad; otherwise reuse would be
    // reported as expiry.
    if (_shown) {
        Fail(ERROR_CODE_AD_REUSED, "The ad has already been shown.");
        return;
    }
    if (!CanShowAd()) {
        Fail(ERROR_CODE_NOT_READY, "The ad is not ready: it has expired.");
        return;
    }
    if (_setup.appState != nullptr && !_setup.appState->IsForeground()) {
        Fail(ERROR_CODE_APP_NOT_FOREGROUND, "The app is not in the foreground.");
        return;
    }
    // Set only after the checks, so an ad refused for being in the background can be tried again.
    // Once handed to the network it is used up, even if the show fails.
    _shown = true;
    // Reports hold the ad weakly: once it is gone or destroyed they are dropped.
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    // Returns an owning pointer, which keeps the ad alive while its handlers run.
    auto live = [weak]() -> std::shared_ptr<FullScreenAd> {
        std::shared_ptr<FullScreenAd> ad = weak.lock();
        return ad != nullptr && !ad->IsDestroyed() ? ad : nullptr;
    };
    // The reward may come before or after the close; the inspector tells both. Every report of
    // one show comes on the SDK's one worker thread.
    struct Progress {
        bool rewarded = false;
        bool closed = false;
    };
    auto progress = std::make_shared<Progress>();
    // Copies what it needs instead of going through the ad, so the inspector still gets the
    // outcome after the ad is gone or destroyed.
    auto record = [inspector = _setup.inspector, network = _setup.network, kind = _setup.kind, unit = _adUnitId](
                      const std::string& what, bool opened = false) {
        if (inspector != nullptr) {
            inspector->ShowOutcome(kind, unit, what, network->Worker().Now(), opened);
        }
    };
    SandboxAdNetwork::ShowListener listener;
    listener.opened = [live, record] {
        record("opened", true);
        if (auto ad = live()) {
            ad->_opened.Invoke();
            ad->_paid.Invoke(AdValue{IMPRESSION_VALUE_MICROS, "USD", AdValue::PrecisionType::Estimated});
        }
    };
    listener.failedToShow = [live, record](SandboxError error) {
        record("failed: " + std::to_string(error.code) + " - " + error.message);
        if (auto ad = live()) {
            ad->_failed.Invoke(AdError(error.code, error.message));
        }
    };
    if (onReward) {
        listener.rewarded = [live, onReward, reward = _setup.reward, progress, record] {
            progress->rewarded = true;
            // Reward then close records "reward earned" and then "closed, reward earned"; close
            // then reward records "closed" and then "closed, reward earned". Both orders end on
            // the same text.
            record(progress->closed ? "closed, reward earned" : "reward earned");
            // The reward handler is dropped too if the ad was destroyed or released, although the
            // inspector entry above is still written.
            if (live() != nullptr) {
                onReward(reward);
            }
        };
    }
    listener.closed = [live, progress, record] {
        progress->closed = true;
        record(progress->rewarded ? "closed, reward earned" : "closed");
        if (auto ad = live()) {
            ad->_closed.Invoke();
        }
    };
    _setup.network->Show(_setup.kind, _tags, std::move(listener));
}

}  // namespace GoogleMobileAds
