#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ads/core/AdsType.h"
#include "ads/core/BannerSize.h"
#include "ads/houseads/CrossPromoBtnColor.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "util/CheckedBehaviour.h"

class CrossPromoAdsWindow;
class IAdsService;

// Owns every house-ad window: opens a random window of the asked kind, keeps banners hidden while
// a full-screen house ad is up, and reports each close to its caller.
class CrossPromoAdsView final : public CheckedBehaviour {
    COMPONENT(CrossPromoAdsView, CheckedBehaviour)

public:
    using RewardCallback = std::function<void(bool isSuccess)>;
    using CloseCallback = std::function<void()>;

    static constexpr const char* BOTTOM_SUFFIX = "_Bottom";

    // The container, not the ads service itself: the service is still being made when its
    // template, this view included, is injected.
    void Construct(DiContainer& diContainer);

    // The install-button colour of the target store; none when the list has no entry for it.
    std::optional<Color> BtnColor() const;
    // Colours, the maker's address and the services of every window.
    void Init();
    void ShowReward(RewardCallback closeCallback);
    void ShowRewardedInterstitial(RewardCallback closeCallback);
    void ShowInterstitial(CloseCallback closeCallback);
    void RewardCloseCallback(bool isSuccess);
    void RewardedInterstitialCloseCallback(bool isSuccess);
    void InterstitialCloseCallback(bool isSuccess);
    void ShowBanner();
    void HideBanner();
    // House ads have no app-open ad; the callback is never called.
    void ShowAppOpen(const CloseCallback& closeCallback) { (void)closeCallback; }
    bool IsWindowActive(AdsType adsType) const;
    // Some window of the kind has an app to promote (for banners, a bottom one); the causes of
    // the others are logged once.
    bool CanShow(AdsType adsType);
    BannerSize GetBannerSize() const;
    void EnableDummy();
    void DisableDummy();

    const std::string& MakerSiteUri() const { return _makerSiteUri; }
    std::vector<CrossPromoAdsWindow*> Windows() const;

    // Lets tests and tools give the view a service without a container.
    void SetAdsService(IAdsService* adsService) { _adsService = adsService; }

protected:
    void Reflect(FieldVisitor& fields);

private:
    IAdsService* AdsService();
    // Opens a random window of the kind; false when none could be opened (already reported).
    bool OpenFullScreen(AdsType adsType, std::function<void(bool)> onClose);
    static bool IsShownFor(const CrossPromoAdsWindow& window, AdsType adsType);
    std::vector<CrossPromoAdsWindow*> WindowsShownFor(AdsType adsType) const;
    void PrepareWindow(CrossPromoAdsWindow& window);
    void ReportOnce(const std::string& message, LogLevel level = LogLevel::Error);
    void PauseBanners();
    void ResumeBanners();
    Routine CorFadeInDummy();

    std::vector<CrossPromoBtnColor> _colors;
    std::vector<Ref<CrossPromoAdsWindow>> _adsWindows;
    Ref<Image> _dummyBg;
    Ref<SceneObject> _dummyCanvas;
    std::string _makerSiteUri;
    RewardCallback _rewardCloseCallback;
    RewardCallback _rewardInterCloseCallback;
    CloseCallback _interstitialCloseCallback;
    DiContainer* _diContainer = nullptr;  // outlives every scene object
    IAdsService* _adsService = nullptr;   // resolved on first use; on the container's persistent object
    std::set<std::string> _reported;
};
