/*
 * Shows full-screen ads through the page channel and reports their end to the caller. A show
 * stores its callback, marks the kind as showing, starts a watchdog and sends the command. The
 * page's notification, or the watchdog when none comes, leads to a Complete method that clears the
 * state and calls back. Both kinds share one state and one watchdog; IsReadyForShow tells
 * beforehand whether a show can start. Inject connects the channel and Dispose unsubscribes from
 * it.
 */
#include "webbridge/YandexWebGlImplementation.h"

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Log.h"

YandexWebGlImplementation::YandexWebGlImplementation(Component* coroutinePlayer)
    : BaseLogScript("YandexWebGlImplementation"), _coroutinePlayer(coroutinePlayer) {}

// The subscribed handler captures this object, so it has to be removed before the object goes.
YandexWebGlImplementation::~YandexWebGlImplementation() { Dispose(); }

void YandexWebGlImplementation::Inject(IExternalCmdsService& externalCmdsService) {
    _externalCmdsService = &externalCmdsService;
    _channelComponent = dynamic_cast<Component*>(&externalCmdsService);
    // Remembers whether the channel was a component at all, so that Dispose can tell a destroyed
    // one from one that never was a component.
    _channelIsComponent = !_channelComponent.IsEmpty();
    // Subscribing comes before the first ad is requested, so the report of its end is not missed.
    _subscription = externalCmdsService.SubscribeOnExternalCmdRecieved(
        [this](ExternalRecieveCmdId cmdId, const std::string&) { OnExternalCmdRecieved(cmdId); });
    // The page shows an ad as the game starts; nobody waits for its end.
    ShowInterstitial(nullptr);
}

bool YandexWebGlImplementation::IsReadyForShow(AdsType adsType) const {
    // Other ad types are not ready in any state.
    bool fullScreen = adsType == AdsType::Interstitial || adsType == AdsType::Reward;
    return fullScreen && _showing == Showing::Nothing && _externalCmdsService != nullptr &&
           _externalCmdsService->IsPageConnected();
}

bool YandexWebGlImplementation::IsExecutionNow(AdsType adsType) const {
    return (adsType == AdsType::Interstitial && _showing == Showing::Interstitial) ||
           (adsType == AdsType::Reward && _showing == Showing::Reward);
}

void YandexWebGlImplementation::ShowInterstitial(CloseCallback closeCallback) {
    _interstitialCloseCallback = std::move(closeCallback);
    Begin(Showing::Interstitial, ExternalSendingCmdId::ShowAdsInterstitial);
}

void YandexWebGlImplementation::ShowReward(RewardCallback closeCallback) {
    _rewardCloseCallback = std::move(closeCallback);
    // Cleared per show, so a reward from an earlier ad does not carry over.
    _isRewardRecieved = false;
    Begin(Showing::Reward, ExternalSendingCmdId::ShowAdsReward);
}

void YandexWebGlImplementation::ShowRewardedInterstitial(RewardCallback closeCallback) {
    ScriptLog("rewarded interstitials are not offered by the portal; reported back without a reward");
    if (closeCallback) {
        closeCallback(false);
    }
}

// Keeps no callback and leaves _showing and the watchdog alone, so a banner does not block a
// full-screen ad.
void YandexWebGlImplementation::ShowBanner() {
    if (_externalCmdsService != nullptr) {
        _externalCmdsService->Send(ExternalSendingCmdId::ShowBanner);
    }
}

void YandexWebGlImplementation::Begin(Showing kind, ExternalSendingCmdId command) {
    // Set before sending, so an end reported during Send finds the ad marked as showing.
    _showing = kind;
    if (_externalCmdsService == nullptr) {
        ScriptLog("no command channel was injected; the request is reported back at once");
        // The caller's callback runs here, before its Show call has returned.
        kind == Showing::Reward ? CompleteReward(false) : CompleteInterstitial();
        return;
    }
    // Started before the send, so an end reported during the call stops it too; the other order
    // would leave it running for a finished ad.
    StartWatchdog();
    _externalCmdsService->Send(command);
}

void YandexWebGlImplementation::OnExternalCmdRecieved(ExternalRecieveCmdId cmdId) {
    switch (cmdId) {
        case ExternalRecieveCmdId::OnAdsRewardRecieved:
            ScriptLog("_isRewardRecieved");
            // Reward and close arrive as separate notifications: the reward is noted here and
            // handed over on close, and a close without it reports false.
            _isRewardRecieved = true;
            break;
        case ExternalRecieveCmdId::OnAdsRewardClose:
            ScriptLog("OnAdsRewardClose");
            CompleteReward(_isRewardRecieved);
            break;
        case ExternalRecieveCmdId::OnAdsRewardFailed:
            ScriptLog("OnAdsRewardFailed");
            CompleteReward(false);
            break;
        case ExternalRecieveCmdId::OnAdsInterstitialClose:
        case ExternalRecieveCmdId::OnAdsInterstitialFailed: CompleteInterstitial(); break;
        default: break;
    }
}

// The callback is taken before it is called, so a second report of the same end finds none.
void YandexWebGlImplementation::CompleteReward(bool rewarded) {
    RewardCallback callback = std::move(_rewardCloseCallback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    _rewardCloseCallback = nullptr;
    // The state is released before the callback runs, so the callback may start the next ad. If an
    // interstitial is showing instead, its state and watchdog stay untouched.
    if (_showing == Showing::Reward) {
        _showing = Showing::Nothing;
        StopWatchdog();
    }
    if (callback) {
        callback(rewarded);
    }
}

void YandexWebGlImplementation::CompleteInterstitial() {
    CloseCallback callback = std::move(_interstitialCloseCallback);
    _interstitialCloseCallback = nullptr;
    if (_showing == Showing::Interstitial) {
        _showing = Showing::Nothing;
        StopWatchdog();
    }
    if (callback) {
        callback();
    }
}

void YandexWebGlImplementation::StartWatchdog() {
    StopWatchdog();
    Component* player = _coroutinePlayer.Get();
    if (player == nullptr) {
        ScriptLog("no routine host; a page that never reports the end of its ad keeps the game waiting");
        return;
    }
    // With the generation at 4, StopWatchdog makes it 5 and this call 6; the routine acts only if
    // the field still reads 6 when it wakes.
    _watchdog = player->StartCoroutine(CorWatchdog(this, ++_watchdogGeneration));
}

void YandexWebGlImplementation::StopWatchdog() {
    ++_watchdogGeneration;
    if (Component* player = _coroutinePlayer.Get()) {
        player->StopCoroutine(_watchdog);
    }
    _watchdog = {};
}

Routine YandexWebGlImplementation::CorWatchdog(YandexWebGlImplementation* self, unsigned generation) {
    // Waits in real time, so a time scale of 0 does not hold it back.
    co_await WaitForSecondsRealtime{SHOW_WATCHDOG_SECONDS};
    // Stopping the routine is enough; the generation guards a stop that comes while it resumes.
    if (self->_watchdogGeneration == generation) {
        self->OnWatchdog();
    }
}

void YandexWebGlImplementation::OnWatchdog() {
    Log::Warning("YandexWebGlImplementation - the page reported no end of its ad within " +
                 std::to_string(static_cast<int>(SHOW_WATCHDOG_SECONDS)) + " seconds; it is ended without a reward");
    // This runs inside the watchdog routine, so the handle is dropped first; otherwise
    // StopWatchdog, called on completion, would stop the routine from within itself.
    _watchdog = {};
    if (_showing == Showing::Reward) {
        CompleteReward(false);
    } else {
        CompleteInterstitial();
    }
}

void YandexWebGlImplementation::Dispose() {
    StopWatchdog();
    // Unsubscribing calls into the channel, so it is skipped when the channel was a component that
    // is already destroyed.
    bool channelGone = _channelIsComponent && _channelComponent.IsEmpty();
    if (_externalCmdsService != nullptr && _subscription >= 0 && !channelGone) {
        _externalCmdsService->UnsubscribeOnExternalCmdRecieved(_subscription);
    }
    // Marks the subscription as gone, so the destructor does not unsubscribe again after an
    // explicit Dispose.
    _subscription = -1;
}
