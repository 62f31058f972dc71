/*
 * Plays the part of an ad network from a profile: outcomes and delays are drawn at random on the
 * calling thread, then reported through the worker. Initialize() and Load() only schedule a
 * completion, whereas Show() and ShowBanner() hand a window to the environment's presenter. An
 * unusable profile makes the first three fail with PROFILE_ERROR_CODE. Load() keeps no record of
 * loaded ads and Show() does not ask for one, so callers must track that themselves.
 */
#include "platform/sandbox/SandboxAdNetwork.h"

#include "platform/sandbox/SandboxEnvironment.h"

namespace {

// A network whose profile is unusable fails everything with this code, as a broken SDK would.
constexpr int PROFILE_ERROR_CODE = -1;

}  // namespace

// `sdk` is used to find the scheduler before it is moved into _sdk. Members initialise in
// declaration order, so _worker must stay declared ahead of _sdk.
SandboxAdNetwork::SandboxAdNetwork(SandboxEnvironment& environment, std::string sdk, std::string displayName)
    : _environment(environment), _worker(environment.Scheduler(sdk)), _sdk(std::move(sdk)), _displayName(std::move(displayName)) {
    SandboxProfileSet::Profile profile = environment.Profile(_sdk);
    if (!profile.error.empty()) {
        _profile.error = profile.error;
        return;
    }
    _profile = SandboxAdProfile::Read(profile.document, profile.source);
}

void SandboxAdNetwork::Initialize(Completion onComplete) {
    if (!_profile.error.empty()) {
        _worker.Post(0.0, [onComplete, error = SandboxError{PROFILE_ERROR_CODE, _profile.error}] { onComplete(error); });
        return;
    }
    double latency = _environment.Random().Between(_profile.initLatency.first, _profile.initLatency.second);
    bool fails = _environment.Random().Chance(_profile.initFailure);
    std::optional<SandboxError> error;
    if (fails) {
        error = _profile.initError;
    }
    // Captures _initialized instead of `this`, so the task does not need the network object. The
    // flag is set before the completion runs, which therefore already sees the network as started.
    _worker.Post(latency, [initialized = _initialized, onComplete, error] {
        if (!error) {
            initialized->store(true);
        }
        onComplete(error);
    });
}

void SandboxAdNetwork::Load(SandboxAdKind kind, Completion onLoaded) {
    if (!_profile.error.empty()) {
        _worker.Post(0.0, [onLoaded, error = SandboxError{PROFILE_ERROR_CODE, _profile.error}] { onLoaded(error); });
        return;
    }
    const SandboxAdKindProfile& behaviour = _profile.Kind(kind);
    double latency = _environment.Random().Between(behaviour.latency.first, behaviour.latency.second);
    std::optional<SandboxError> error;
    // `fill` is the chance of success: at 0.75 about one load in four fails, with an error picked
    // from the profile's list. That list must not be empty when a load can fail.
    if (!_environment.Random().Chance(behaviour.fill)) {
        error = behaviour.errors[_environment.Random().Index(behaviour.errors.size())];
    }
    _worker.Post(latency, [onLoaded, error] { onLoaded(error); });
}

SandboxRequestTags SandboxAdNetwork::Effective(const SandboxRequestTags& tags) const {
    SandboxRequestTags effective = tags;
    // A refusal from either side wins: the player's choice can make a request non-personalised but
    // cannot undo the caller's tag.
    effective.nonPersonalised = effective.nonPersonalised || _environment.Privacy().IsPersonalisedAdsRefused();
    return effective;
}

void SandboxAdNetwork::Show(SandboxAdKind kind, const SandboxRequestTags& tags, ShowListener listener) {
    const SandboxAdKindProfile& behaviour = _profile.Kind(kind);
    // A profile error is tested first and takes precedence over the profile's own show error.
    if (!_profile.error.empty() || _environment.Random().Chance(behaviour.showFailure)) {
        SandboxError error = _profile.error.empty() ? behaviour.showError : SandboxError{PROFILE_ERROR_CODE, _profile.error};
        _worker.Post(0.0, [listener, error] {
            if (listener.failedToShow) {
                listener.failedToShow(error);
            }
        });
        return;
    }
    if (listener.opened) {
        // Queued before the presenter is asked for the window, so it precedes the close and reward
        // reports.
        _worker.Post(0.0, listener.opened);
    }
    // With `neverReports` the ad still opens, but neither a reward nor a close is reported.
    bool rewarded = IsRewardedKind(kind) && !behaviour.neverReports;
    SandboxScheduler* worker = &_worker;  // the environment's; it outlives the windows it draws
    ITestAdPresenter::FullScreenEvents events;
    if (rewarded && behaviour.reward == SandboxRewardTiming::BeforeClose && listener.rewarded) {
        // This reward is posted when the countdown ends, while the window is still open.
        events.onCountdownEnd = [worker, onReward = listener.rewarded] { worker->Post(0.0, onReward); };
    }
    if (!behaviour.neverReports) {
        bool late = rewarded && behaviour.reward == SandboxRewardTiming::AfterClose && listener.rewarded;
        // Close is queued first and the late reward follows after `rewardDelay`, so a listener
        // must accept a reward after the close.
        events.onClosed = [worker, listener, late, delay = behaviour.rewardDelay] {
            if (listener.closed) {
                worker->Post(0.0, listener.closed);
            }
            if (late) {
                worker->Post(delay, listener.rewarded);
            }
        };
    }
    TestAdSpec spec{_displayName, kind, Effective(tags), behaviour.seconds};
    _environment.Presenter().ShowFullScreen(spec, std::move(events));
}

int SandboxAdNetwork::ShowBanner(const SandboxRequestTags& tags, const TestBannerPlacement& placement) {
    // A banner has no countdown, hence zero seconds.
    TestAdSpec spec{_displayName, SandboxAdKind::Banner, Effective(tags), 0.0};
    return _environment.Presenter().ShowBanner(spec, placement);
}

void SandboxAdNetwork::HideBanner(int id) { _environment.Presenter().HideBanner(id); }
