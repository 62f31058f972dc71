/*
 * Loads a banner and shows or hides it through the Unity Ads SDK. Init sets the position and
 * starts the load, whose callback makes Show possible. Two flags follow the display: the nominal
 * one changes with Show and Hide and decides what they and GetBannerSize do, while the real one
 * follows the SDK's callbacks. Those callbacks pass the report gate and then the main thread
 * before they touch the banner.
 */
#include "ads/unityads/UnityAdsBanner.h"

#include <stdexcept>

#include "ads/core/BannerMetrics.h"
#include "ads/core/CurrentStoreConfig.h"
#include "platform/unityads/UnityAdsSdk.h"

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

UnityAdsBanner::UnityAdsBanner(UnityAdsSdk& sdk, const Screen* screen)
    : BaseAdScript(AdsType::Banner), _sdk(sdk), _screen(screen) {
    SetScriptName("UnityAds - Banner");
}

void UnityAdsBanner::Init(Component& coroutinePlayer, IMainThreadExecutor& mainThreadExecutor, const AppConfig& appConfig) {
    // The build's own store: a banner id of another store's block would not be this app's.
    _mobileStoreConfig = CurrentStoreConfig::Of(appConfig);
    ScriptLog("Init");
    SetCoroutinePlayer(coroutinePlayer);
    SetMaintThreadExecutor(mainThreadExecutor);
    _bannerPosition = UnityAdsBannerPosition::BOTTOM_CENTER;
    _deviceDiagonalInInches = DeviceDiagonalSizeInInches();
    _sdk.SetBannerPosition(_bannerPosition);
    LoadAd();
}

float UnityAdsBanner::DeviceDiagonalSizeInInches() const { return BannerMetrics::DeviceDiagonalSizeInInches(GetScreen()); }

void UnityAdsBanner::LoadAd() {
    ScriptLog("LoadAd");
    UnityAdsBannerLoadOptions options;
    // The callback holds the gate by shared_ptr, so it may outlive the banner; the banner pointer
    // is used only inside Run.
    options.loadCallback = [gate = Reports(), this] {
        gate->Run([this] {
            CallInMainThread([this] {
                ScriptLog("OnLoaded");
                _isLoaded = true;
            });
        });
    };
    options.errorCallback = [gate = Reports(), this](const std::string& message) {
        // The outer lambda can borrow message, but the queued one copies it, as it may run after
        // the SDK's call has returned.
        gate->Run([this, &message] { CallInMainThread([this, message] { ScriptLog("OnLoadFailed: '" + message + "'"); }); });
    };
    _sdk.LoadBanner(PlacementId(), std::move(options));
}

void UnityAdsBanner::Show() {
    if (!IsReadyToShow() || _isShowingNominaly) {
        // The two values are ready and not yet shown: a loaded banner that is already up logs
        // "True, False".
        ScriptLog(std::string("Can't Show: ") + TrueFalse(IsReadyToShow()) + ", " + TrueFalse(!_isShowingNominaly));
        return;
    }
    ScriptLog("Show");
    UnityAdsBannerOptions options;
    options.hideCallback = [gate = Reports(), this] {
        gate->Run([this] {
            CallInMainThread([this] {
                _isShowingReal = false;
                ScriptLog("real HIDDEN");
            });
        });
    };
    options.showCallback = [gate = Reports(), this] {
        gate->Run([this] {
            CallInMainThread([this] {
                _isShowingReal = true;
                ScriptLog("real SHOWNED");
            });
        });
    };
    _sdk.ShowBanner(PlacementId(), std::move(options));
    // Set without waiting for showCallback, so a second Show is refused and Hide works at once.
    _isShowingNominaly = true;
}

void UnityAdsBanner::Hide() {
    if (!_isShowingNominaly) {
        ScriptLog(std::string("Can't Hide: ") + TrueFalse(_isShowingNominaly));
        return;
    }
    ScriptLog("Hide");
    _sdk.HideBanner(false);
    _isShowingNominaly = false;
}

BannerSize UnityAdsBanner::GetBannerSize() const {
    // Callers get a default BannerSize as soon as Hide was called, even before the SDK confirms
    // it.
    if (!_isShowingNominaly) {
        return {};
    }
    return BannerMetrics::Size(GetScreen(), _deviceDiagonalInInches);
}

UnityAdsBannerPosition UnityAdsBanner::ConvertBannerPos_Velto2UnityAds(BannerPos position) {
    switch (position) {
        case BannerPos::TOP_LEFT: return UnityAdsBannerPosition::TOP_LEFT;
        case BannerPos::TOP_CENTER: return UnityAdsBannerPosition::TOP_CENTER;
        case BannerPos::TOP_RIGHT: return UnityAdsBannerPosition::TOP_RIGHT;
        case BannerPos::BOTTOM_LEFT: return UnityAdsBannerPosition::BOTTOM_LEFT;
        case BannerPos::BOTTOM_CENTER: return UnityAdsBannerPosition::BOTTOM_CENTER;
        case BannerPos::BOTTOM_RIGHT: return UnityAdsBannerPosition::BOTTOM_RIGHT;
        case BannerPos::CENTER_CENTER: return UnityAdsBannerPosition::CENTER;
        // The SDK has no middle-left or middle-right position, so both leave the switch and throw.
        case BannerPos::CENTER_LEFT:
        case BannerPos::CENTER_RIGHT: break;
    }
    std::string name(EnumName(position));
    // A value without a name is reported by number, so 42 would give '42' in the text.
    if (name.empty()) {
        name = std::to_string(static_cast<int>(position));
    }
    throw std::invalid_argument("Strange use of '" + name + "' (Can't convert 'Velto' BannerPos into 'UnityAds' BannerPosition)");
}
