/*
 * Drives one Kidoz banner through loading, showing and hiding. Init stores the config and helpers,
 * subscribes to the SDK's events and requests the first load; the ready event then sets the flag
 * that Show requires, while a load error books another load after a delay from the store's config.
 * Show and Hide keep their own flag, which records the last accepted call, not a report from the
 * SDK, and GetBannerSize depends on it.
 */
#include "ads/kidoz/KidozBanner.h"

#include <array>
#include <stdexcept>

#include "ads/core/BannerMetrics.h"
#include "ads/core/CurrentStoreConfig.h"
#include "platform/kidoz/KidozSdk.h"

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// By BannerPos value 0 to 5; each names the SDK position of the same name.
constexpr std::array<int, 6> POSITION_TABLE = {2, 0, 3, 4, 1, 5};

}  // namespace

KidozBanner::KidozBanner(KidozSdk& sdk, const Screen* screen)
    : BaseAdScript(AdsType::Banner), _sdk(sdk), _screen(screen), _events(sdk, *this) {
    SetScriptName("Kidoz - Banner");
}

// The event handlers and the waiting reload all capture this object, so they are ended before its
// members are destroyed.
KidozBanner::~KidozBanner() {
    StopReports();
    _events.UnsubscribeAll();
    StopCoroutine(_waitForStartLoadCoroutine);
}

void KidozBanner::Init(Component& coroutinePlayer, IMainThreadExecutor& mainThreadExecutor, const AppConfig& appConfig) {
    _mobileStoreConfig = CurrentStoreConfig::Of(appConfig);
    SetScriptName("Kidoz - Banner");
    ScriptLog("Init");
    SetCoroutinePlayer(coroutinePlayer);
    SetMaintThreadExecutor(mainThreadExecutor);
    _bannerPosition = KidozBannerPosition::BOTTOM_CENTER;
    _deviceDiagonalInInches = DeviceDiagonalSizeInInches();
    _events.Subscribe(KidozEvent::BannerReady, [this](const std::string&) {
        ScriptLog("OnLoaded");
        _isLoaded = true;
    });
    _events.Subscribe(KidozEvent::BannerLoadError, [this](const std::string& message) {
        ScriptLog("OnLoadFailed: '" + message + "'");
        DestroyAd();
        RequestNewAdAfter(_mobileStoreConfig.Kidoz_waitLoadAfterErrorSeconds);
    });
    _events.Subscribe(KidozEvent::BannerClose, [this](const std::string&) { ScriptLog("OnClose"); });
    _events.Subscribe(KidozEvent::BannerShowError,
                      [this](const std::string& message) { ScriptLog("OnShowFail: '" + message + "'"); });
    _events.Subscribe(KidozEvent::BannerNoOffers,
                      [this](const std::string& message) { ScriptLog("OnNoOffers: '" + message + "'"); });
    // Loading comes last, once the handlers are in place, so that no ready or error event can
    // arrive unheard.
    LoadAd();
}

float KidozBanner::DeviceDiagonalSizeInInches() const { return BannerMetrics::DeviceDiagonalSizeInInches(GetScreen()); }

void KidozBanner::LoadAd() {
    ScriptLog("LoadAd");
    _sdk.LoadBanner(false, _bannerPosition);
}

void KidozBanner::Show() {
    if (!IsReadyToShow() || _isShowingNominaly) {
        // The two values are "loaded" and "not yet showing": "False, True" means the banner has
        // not loaded, "True, False" that it is already shown.
        ScriptLog(std::string("Can't Show: ") + TrueFalse(IsReadyToShow()) + ", " + TrueFalse(!_isShowingNominaly));
        return;
    }
    ScriptLog("Show");
    _sdk.ShowBanner();
    _isShowingNominaly = true;
}

void KidozBanner::Hide() {
    if (!_isShowingNominaly) {
        ScriptLog(std::string("Can't Hide: ") + TrueFalse(_isShowingNominaly));
        return;
    }
    ScriptLog("Hide");
    _sdk.HideBanner();
    _isShowingNominaly = false;
}

// A hidden banner reports a default BannerSize. Otherwise the diagonal measured in Init is used
// with the screen as it is now.
BannerSize KidozBanner::GetBannerSize() const {
    if (!_isShowingNominaly) {
        return {};
    }
    return BannerMetrics::Size(GetScreen(), _deviceDiagonalInInches);
}

// At most one reload waits at a time; requests made meanwhile are dropped, along with their delay.
void KidozBanner::RequestNewAdAfter(int timeInSeconds) {
    if (_waitForStartLoadCoroutine.IsValid()) {
        return;
    }
    _waitForStartLoadCoroutine = Wait(timeInSeconds, [this] {
        // The handle is cleared before loading, so that an error raised during LoadAd can already
        // book the next wait.
        _waitForStartLoadCoroutine = {};
        LoadAd();
    });
}

// The enum value is the table index: 0 gives SDK position 2, and 4 gives 1. The range check also
// rejects negative values, which would turn into huge indexes when cast. Anything outside 0 to 5
// throws, with the number in the message when the value has no name.
KidozBannerPosition KidozBanner::ConvertBannerPos_Velto2Kidoz(BannerPos position) {
    int value = static_cast<int>(position);
    if (value >= 0 && value < static_cast<int>(POSITION_TABLE.size())) {
        return static_cast<KidozBannerPosition>(POSITION_TABLE[static_cast<std::size_t>(value)]);
    }
    std::string name(EnumName(position));
    if (name.empty()) {
        name = std::to_string(value);
    }
    throw std::invalid_argument("Strange use of '" + name + "' (Can't convert 'Velto' BannerPos into 'Kidoz' BANNER_POSITION)");
}
