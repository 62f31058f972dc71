/*
 * Loads one banner view, hides it once it has loaded and then toggles it through Show and Hide.
 * SDK reports pass through Post, which moves them to the main thread and drops those whose serial
 * no longer matches _serial. A failed load destroys the view and waits before LoadAd builds
 * another, so the unit cycles until a load succeeds. Init has to come first, because it sets the
 * executor and the store settings that LoadAd uses. _isLoaded and _isShowingNominaly describe the
 * held view, and DestroyAd clears both along with it.
 */
#include "ads/admob/AdmobBanner.h"

#include <stdexcept>

#include "ads/admob/AdmobRequestCreator.h"
#include "app/core/AppConfig.h"
#include "app/core/IMainThreadExecutor.h"
#include "app/core/TargetStore.h"
#include "platform/gma/AdSize.h"
#include "platform/gma/BannerView.h"
#include "platform/gma/MobileAds.h"

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

AdmobBanner::AdmobBanner(GoogleMobileAds::MobileAds* sdk) : BaseAdScript(AdsType::Banner), _sdk(sdk) {}

AdmobBanner::~AdmobBanner() {
    StopCoroutine(_reload);
    DestroyAd();
}

void AdmobBanner::Init(Component& coroutinePlayer, IMainThreadExecutor& mainThreadExecutor, const AppConfig& appConfig) {
    if (appConfig.MobileStoreConfigs && appConfig.MobileStoreConfigs->contains(TargetStore::StoreId())) {
        _mobileStoreConfig = appConfig.MobileStoreConfigs->at(TargetStore::StoreId());
    }
    SetScriptName("Admob - Banner");
    ScriptLog("Init");
    SetCoroutinePlayer(coroutinePlayer);
    SetMaintThreadExecutor(mainThreadExecutor);
    LoadAd();
}

// Static and given all it needs, so an SDK callback touches no member on its own thread; the unit
// is looked up through life when the main thread runs the action. A matching serial also means
// _bannerView is set, because DestroyAd changes the serial when it drops the view.
void AdmobBanner::Post(IMainThreadExecutor* executor, const std::weak_ptr<AdmobBanner*>& life, int serial, UnitAction action) {
    executor->ExecuteInMainThread([life, serial, action = std::move(action)] {
        std::shared_ptr<AdmobBanner*> unit = life.lock();
        if (unit != nullptr && (*unit)->_serial == serial) {
            action(**unit);
        }
    });
}

void AdmobBanner::LoadAd() {
    ScriptLog("LoadAd");
    // Post relies on a non-null executor, so no view is made without one.
    if (_sdk == nullptr || _mainThreadExecutor == nullptr) {
        return;
    }
    using namespace GoogleMobileAds;
    AdSize size = AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FULL_WIDTH);
    DestroyAd();
    _bannerView = std::make_unique<BannerView>(*_sdk, _mobileStoreConfig.Admob_idBanner, size, AdPosition::Bottom);
    // The first view gets serial 1; if it fails, DestroyAd moves to 2 and the next LoadAd to 3, so
    // a late report carrying 1 is ignored.
    ++_serial;
    IMainThreadExecutor* executor = _mainThreadExecutor;
    std::weak_ptr<AdmobBanner*> life = _life;
    int serial = _serial;
    _loadedToken = _bannerView->OnBannerAdLoaded().Subscribe(
        [executor, life, serial] { Post(executor, life, serial, [](AdmobBanner& unit) { unit.OnLoaded(); }); });
    _loadFailedToken = _bannerView->OnBannerAdLoadFailed().Subscribe([executor, life, serial](LoadAdError error) {
        std::string message = error.GetMessage();
        Post(executor, life, serial, [message](AdmobBanner& unit) { unit.OnLoadFailed(message); });
    });
    _bannerView->OnAdFullScreenContentOpened().Subscribe(
        [executor, life, serial] { Post(executor, life, serial, [](AdmobBanner& unit) { unit.ScriptLog("OnOpened"); }); });
    _bannerView->OnAdFullScreenContentClosed().Subscribe(
        [executor, life, serial] { Post(executor, life, serial, [](AdmobBanner& unit) { unit.ScriptLog("OnClosed"); }); });
    _bannerView->OnAdPaid().Subscribe([executor, life, serial](AdValue) {
        Post(executor, life, serial, [](AdmobBanner& unit) { unit.ScriptLog("OnAdPaid"); });
    });
    _bannerView->LoadAd(AdmobRequestCreator::Inst().CreateAdRequest(_mobileStoreConfig));
}

void AdmobBanner::OnLoaded() {
    ScriptLog("OnLoaded - try hide automaticaly");
    // One load result is enough: with these two subscriptions gone, a later refresh of the same
    // view does not hide a banner that is being shown, or destroy it through OnLoadFailed.
    _bannerView->OnBannerAdLoaded().Unsubscribe(_loadedToken);
    _bannerView->OnBannerAdLoadFailed().Unsubscribe(_loadFailedToken);
    _bannerView->Hide();
    _isLoaded = true;
}

void AdmobBanner::OnLoadFailed(const std::string& message) {
    ScriptLog("OnLoadFailed: '" + message + "'");
    DestroyAd();
    RequestNewAdAfter(_mobileStoreConfig.Admob_waitLoadAfterErrorSeconds);
}

void AdmobBanner::Show() {
    if (!IsReadyToShow() || _isShowingNominaly) {
        // Logs readiness first and not-yet-shown second, so a banner that is already up gives
        // "Can't Show: True, False".
        ScriptLog(std::string("Can't Show: ") + BoolText(IsReadyToShow()) + ", " + BoolText(!_isShowingNominaly));
        return;
    }
    ScriptLog("Show");
    _bannerView->Show();
    _isShowingNominaly = true;
}

void AdmobBanner::Hide() {
    if (!_isShowingNominaly) {
        ScriptLog(std::string("Can't Hide: ") + BoolText(false));
        return;
    }
    ScriptLog("Hide");
    if (_bannerView != nullptr) {
        _bannerView->Hide();
    }
    _isShowingNominaly = false;
}

// Takes a shown banner off the screen but keeps the loaded view, which a later Show can use again;
// the destructor is what destroys it.
void AdmobBanner::Dispose() {
    if (_isShowingNominaly) {
        Hide();
    }
}

BannerSize AdmobBanner::GetBannerSize() const {
    if (_bannerView == nullptr || !_isShowingNominaly) {
        return {};
    }
    // A view of 1080 by 150 pixels is reported as 1080 by 175.
    return BannerSize{_bannerView->GetWidthInPixels(), _bannerView->GetHeightInPixels() + EXTRA_HEIGHT_PIXELS};
}

void AdmobBanner::DestroyAd() {
    if (_bannerView == nullptr) {
        return;
    }
    _bannerView->Destroy();
    _bannerView.reset();
    _isShowingNominaly = false;
    _isLoaded = false;
    ++_serial;
}

void AdmobBanner::RequestNewAdAfter(double timeInSeconds) {
    DestroyAd();
    if (_reload.IsValid()) {
        return;
    }
    std::weak_ptr<AdmobBanner*> life = _life;
    _reload = Wait(timeInSeconds, [life] {
        // The handle is cleared before LoadAd, since one still valid would make RequestNewAdAfter
        // return early when the new view fails too.
        if (std::shared_ptr<AdmobBanner*> unit = life.lock()) {
            (*unit)->_reload = {};
            (*unit)->LoadAd();
        }
    });
}

GoogleMobileAds::AdPosition AdmobBanner::ConvertBannerPos_Velto2Admob(BannerPos position) {
    using GoogleMobileAds::AdPosition;
    switch (position) {
        case BannerPos::TOP_LEFT: return AdPosition::TopLeft;
        case BannerPos::TOP_CENTER: return AdPosition::Top;
        case BannerPos::TOP_RIGHT: return AdPosition::TopRight;
        case BannerPos::BOTTOM_LEFT: return AdPosition::BottomLeft;
        case BannerPos::BOTTOM_CENTER: return AdPosition::Bottom;
        case BannerPos::BOTTOM_RIGHT: return AdPosition::BottomRight;
        case BannerPos::CENTER_CENTER: return AdPosition::Center;
        default: break;
    }
    // Reached by positions without a case above; the message uses the number when EnumName gives
    // no text.
    std::string name(EnumName(position));
    if (name.empty()) {
        name = std::to_string(static_cast<int>(position));
    }
    throw std::invalid_argument("Strange use of '" + name + "' (Can't convert 'Velto' BannerPos into 'Admob' AdPosition)");
}
