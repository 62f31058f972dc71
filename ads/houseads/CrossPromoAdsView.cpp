/*
 * Chooses, opens and closes the scene's house-ad windows. A full-screen request pauses banners,
 * stores the caller's callback and tries the matching windows in random order. The close of the
 * opened window, or the failure to open one, ends in the same close method, which resumes banners
 * and then tells the caller. Banner requests open every matching window and take no callback. Each
 * path prepares a window before using it, and refusals go through one set of messages already
 * reported, so repeated checks do not fill the log.
 */
#include "ads/houseads/CrossPromoAdsView.h"

#include <algorithm>

#include "ads/core/IAdsService.h"
#include "ads/houseads/CrossPromoAdsBannerSize.h"
#include "ads/houseads/CrossPromoAdsWindow.h"
#include "app/core/TargetStore.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/ui/Canvas.h"
#include "util/ColorExtensions.h"
#include "util/ListExtensions.h"
#include "util/tween/Animate.h"

namespace {

constexpr float DUMMY_FADE_SECONDS = 0.2f;
constexpr float DUMMY_ALPHA = 0.5f;

}  // namespace

void CrossPromoAdsView::Reflect(FieldVisitor& fields) {
    fields.Field("_colors", _colors, FieldFlags::Private);
    fields.Field("_adsWindows", _adsWindows, FieldFlags::Private);
    // The dummy overlay is optional in a scene, so the dummy methods check both references before
    // use.
    fields.Field("_dummyBg", _dummyBg, FieldFlags::Private | FieldFlags::CanBeNull);
    fields.Field("_dummyCanvas", _dummyCanvas, FieldFlags::Private | FieldFlags::CanBeNull);
    fields.Field("_makerSiteUri", _makerSiteUri, FieldFlags::Private);
    fields.Operation("EnableDummy", &CrossPromoAdsView::EnableDummy);
    fields.Operation("DisableDummy", &CrossPromoAdsView::DisableDummy);
}

void CrossPromoAdsView::Construct(DiContainer& diContainer) { _diContainer = &diContainer; }

IAdsService* CrossPromoAdsView::AdsService() {
    // The lookup is repeated until the container has a binding, so a call made too early returns
    // null and a later one can still succeed. Once found, the pointer is kept.
    if (_adsService == nullptr && _diContainer != nullptr && _diContainer->HasBinding<IAdsService>()) {
        _adsService = &_diContainer->Resolve<IAdsService>();
    }
    return _adsService;
}

// Skips references whose window is gone, so callers get no null pointers. The list is a copy, in
// the order of the scene's list.
std::vector<CrossPromoAdsWindow*> CrossPromoAdsView::Windows() const {
    std::vector<CrossPromoAdsWindow*> windows;
    for (const auto& window : _adsWindows) {
        if (CrossPromoAdsWindow* present = window.Get(); present != nullptr) {
            windows.push_back(present);
        }
    }
    return windows;
}

std::optional<Color> CrossPromoAdsView::BtnColor() const {
    for (const CrossPromoBtnColor& entry : _colors) {
        // If the list names a store twice, the first entry wins.
        if (entry.StoreId() == TargetStore::StoreId()) {
            return entry.Clr();
        }
    }
    return std::nullopt;
}

void CrossPromoAdsView::ReportOnce(const std::string& message, LogLevel level) {
    // The text alone is the key: the same message at another level stays silent, while a changed
    // reason is logged again.
    if (_reported.insert(message).second) {
        Log::Write(level, message);
    }
}

void CrossPromoAdsView::PrepareWindow(CrossPromoAdsWindow& window) {
    // Windows are inactive until shown, so the scene load has not injected them yet.
    if (!window.IsConstructed() && _diContainer != nullptr) {
        _diContainer->Inject(window);
    }
    // Must come before the window's Init, which copies this address as the fallback for its link.
    window.SetMakerSiteUri(_makerSiteUri);
}

void CrossPromoAdsView::Init() {
    std::optional<Color> color = BtnColor();
    if (!color) {
        ReportOnce("CrossPromo - the view has no install-button colour for " + std::string(EnumName(TargetStore::StoreId())) +
                   "; the buttons keep the colour of the scene");
    }
    for (CrossPromoAdsWindow* window : Windows()) {
        PrepareWindow(*window);
        if (color) {
            window->SetBtnColor(*color);
        }
    }
}

void CrossPromoAdsView::PauseBanners() {
    if (IAdsService* ads = AdsService(); ads != nullptr) {
        // The view names itself as the one asking for the pause, and ResumeBanners passes the same
        // pointer.
        ads->Pause(AdsType::Banner, this);
    }
}

void CrossPromoAdsView::ResumeBanners() {
    if (IAdsService* ads = AdsService(); ads != nullptr) {
        ads->Resume(AdsType::Banner, this);
    }
}

bool CrossPromoAdsView::IsShownFor(const CrossPromoAdsWindow& window, AdsType adsType) {
    // Only banners are filtered by object name: "Promo_Bottom" passes and "Promo_Top" does not.
    // For the other kinds the name does not matter.
    bool shown = adsType != AdsType::Banner || window.GetSceneObject().Name().ends_with(BOTTOM_SUFFIX);
    return window.AdsType() == adsType && shown;
}

std::vector<CrossPromoAdsWindow*> CrossPromoAdsView::WindowsShownFor(AdsType adsType) const {
    std::vector<CrossPromoAdsWindow*> windows;
    for (CrossPromoAdsWindow* window : Windows()) {
        if (IsShownFor(*window, adsType)) {
            windows.push_back(window);
        }
    }
    return windows;
}

bool CrossPromoAdsView::CanShow(AdsType adsType) {
    // Asked by the banner check every few seconds: walks the windows without collecting them.
    bool any = false;
    // Goes on after the first usable window, so that every window of the kind is tried and each
    // refusal is reported, not just those ahead of a usable one.
    for (std::size_t i = 0; i < _adsWindows.size(); ++i) {
        CrossPromoAdsWindow* window = _adsWindows[i].Get();
        if (window == nullptr || !IsShownFor(*window, adsType)) {
            continue;
        }
        PrepareWindow(*window);
        if (window->CanPromote()) {
            any = true;
        } else {
            ReportOnce(window->LastFailure(), window->LastFailureLevel());
        }
    }
    return any;
}

bool CrossPromoAdsView::OpenFullScreen(AdsType adsType, std::function<void(bool)> onClose) {
    std::vector<CrossPromoAdsWindow*> candidates = WindowsShownFor(adsType);
    // Having no window of the kind is reported here, because no window exists that could give a
    // reason of its own.
    if (candidates.empty()) {
        ReportOnce("CrossPromo - the view has no window for " + std::string(EnumName(adsType)) +
                   "; such house ads report back at once");
        return false;
    }
    // A uniform pick; a window that cannot promote anything gives way to the next one.
    std::shuffle(candidates.begin(), candidates.end(), ListExtensions::Generator());
    for (CrossPromoAdsWindow* window : candidates) {
        PrepareWindow(*window);
        // onClose is copied rather than moved, since a refusing window leaves it to the next
        // candidate. Show follows only a successful Init, so a window without an app stays hidden.
        if (window->Init(nullptr, onClose)) {
            window->Show();
            return true;
        }
        ReportOnce(window->LastFailure(), window->LastFailureLevel());
    }
    // Every candidate refused. No window will report a close, so the caller of this method has to
    // run its close method itself.
    return false;
}

void CrossPromoAdsView::ShowReward(RewardCallback closeCallback) {
    PauseBanners();
    // Stored before a window opens, because the lambda below captures only the view and reads this
    // member when the close arrives.
    _rewardCloseCallback = std::move(closeCallback);
    if (!OpenFullScreen(AdsType::Reward, [this](bool isSuccess) { RewardCloseCallback(isSuccess); })) {
        // Taking the normal close path on failure also undoes the pause made above; otherwise
        // banners would stay paused.
        RewardCloseCallback(false);
    }
}

void CrossPromoAdsView::ShowRewardedInterstitial(RewardCallback closeCallback) {
    PauseBanners();
    // Each full-screen kind has its own slot, so this request does not overwrite the callback of a
    // pending reward or interstitial.
    _rewardInterCloseCallback = std::move(closeCallback);
    if (!OpenFullScreen(AdsType::RewardedInterstitial,
                        [this](bool isSuccess) { RewardedInterstitialCloseCallback(isSuccess); })) {
        RewardedInterstitialCloseCallback(false);
    }
}

void CrossPromoAdsView::ShowInterstitial(CloseCallback closeCallback) {
    PauseBanners();
    _interstitialCloseCallback = std::move(closeCallback);
    if (!OpenFullScreen(AdsType::Interstitial, [this](bool isSuccess) { InterstitialCloseCallback(isSuccess); })) {
        InterstitialCloseCallback(false);
    }
}

void CrossPromoAdsView::RewardCloseCallback(bool isSuccess) {
    ResumeBanners();
    // Calls a copy, because the callback may ask for the next ad and so replace the member while
    // it is still running.
    if (RewardCallback callback = _rewardCloseCallback) {
        callback(isSuccess);
    }
}

void CrossPromoAdsView::RewardedInterstitialCloseCallback(bool isSuccess) {
    ResumeBanners();
    if (RewardCallback callback = _rewardInterCloseCallback) {
        callback(isSuccess);
    }
}

// The result is dropped: the caller learns only that the interstitial is over, even when none
// could be opened.
void CrossPromoAdsView::InterstitialCloseCallback(bool isSuccess) {
    (void)isSuccess;
    ResumeBanners();
    if (CloseCallback callback = _interstitialCloseCallback) {
        callback();
    }
}

void CrossPromoAdsView::ShowBanner() {
    // No random pick here: every bottom banner window that can promote an app is shown, and one
    // that refuses does not stop the others.
    for (CrossPromoAdsWindow* window : WindowsShownFor(AdsType::Banner)) {
        PrepareWindow(*window);
        if (window->Init(nullptr, nullptr)) {
            window->Show();
        } else {
            ReportOnce(window->LastFailure(), window->LastFailureLevel());
        }
    }
}

void CrossPromoAdsView::HideBanner() {
    for (CrossPromoAdsWindow* window : Windows()) {
        // Matches the kind alone, without the name filter that ShowBanner uses, so banner windows
        // with other names are closed too.
        if (window->AdsType() == AdsType::Banner) {
            window->Close();
        }
    }
}

bool CrossPromoAdsView::IsWindowActive(AdsType adsType) const {
    return std::any_of(_adsWindows.begin(), _adsWindows.end(), [adsType](const Ref<CrossPromoAdsWindow>& entry) {
        CrossPromoAdsWindow* window = entry.Get();
        // An active window under an inactive parent does not count, as it is not on screen.
        return window != nullptr && window->AdsType() == adsType && window->GetSceneObject().IsActiveInHierarchy();
    });
}

BannerSize CrossPromoAdsView::GetBannerSize() const {
    // The first active banner window in the list gives the answer; with none, the size is the
    // default one.
    for (CrossPromoAdsWindow* window : Windows()) {
        if (window->AdsType() != AdsType::Banner || !window->GetSceneObject().IsActiveInHierarchy()) {
            continue;
        }
        const Canvas* canvas = window->GetSceneObject().GetComponentInParent<Canvas>();
        auto* size = window->GetSceneObject().GetComponentInChildren<CrossPromoAdsBannerSize>(true);
        float width = canvas != nullptr ? static_cast<float>(canvas->GetScreen().Width()) : 0.0f;
        // Only y is taken, because x holds the screen's height. On a 1080x1920 screen, a banner of
        // 150 units at 1.5 pixels per unit gives (1920, 225), so the result is 1080 by 225, unless
        // a larger touch target raises the height.
        return BannerSize{width, size != nullptr ? size->GetBannerSize().y : 0.0f};
    }
    return {};
}

void CrossPromoAdsView::EnableDummy() {
    SceneObject* dummy = _dummyCanvas.Get();
    if (dummy == nullptr) {
        return;
    }
    dummy->SetActive(true);
    StartCoroutine(CorFadeInDummy());
}

Routine CrossPromoAdsView::CorFadeInDummy() {
    if (Image* background = _dummyBg.Get(); background != nullptr) {
        // Starts from clear, since the scene or an earlier fade may have left the background
        // visible.
        background->SetColor(ColorExtensions::WithAlpha(background->GetColor(), 0.0f));
    }
    co_await Animate::DoRealTime(DUMMY_FADE_SECONDS, [this](float, float t) {
        // Looked up again at each step, because the image may go away while the fade is running.
        if (Image* background = _dummyBg.Get(); background != nullptr) {
            // Scales the progress to the final alpha: t = 0.5 gives 0.25 and t = 1 gives 0.5. The
            // colour itself is kept.
            background->SetColor(ColorExtensions::WithAlpha(background->GetColor(), t * DUMMY_ALPHA));
        }
    });
}

void CrossPromoAdsView::DisableDummy() {
    if (Image* background = _dummyBg.Get(); background != nullptr) {
        background->SetColor(ColorExtensions::WithAlpha(background->GetColor(), 0.0f));
    }
    if (SceneObject* dummy = _dummyCanvas.Get(); dummy != nullptr) {
        dummy->SetActive(false);
    }
}
