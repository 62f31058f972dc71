/*
 * Tells the type registry which component classes exist, so that scene and template files can be
 * turned into objects. GameApp fills the registry once during start-up and hands it to the
 * SceneFileLoader, which then loads the start-up context and the first scene. Registration
 * therefore has to be finished before the first template is read. The list has no state of its
 * own: what it adds lives in the registry passed in.
 */
#include "composition/ComponentCatalog.h"

#include "ads/core/AdsRequestPanel.h"
#include "ads/core/AdsService.h"
#include "ads/core/UiSaveAreaAnchor.h"
#include "ads/houseads/CrossPromoAdsBannerCorrectToSaveArea.h"
#include "ads/houseads/CrossPromoAdsBannerSize.h"
#include "ads/houseads/CrossPromoAdsView.h"
#include "ads/houseads/CrossPromoAdsWindowBanner.h"
#include "ads/houseads/CrossPromoAdsWindowFullScreen.h"
#include "ads/houseads/IndependentTranslationForInstall.h"
#include "app/core/ApplicationEventService.h"
#include "app/core/GlobalCoroutinePlayer.h"
#include "app/core/Loading.h"
#include "app/core/MainThreadDispatcher.h"
#include "composition/BootStrapInstaller.h"
#include "consent/ConsentRevokeButton.h"
#include "debug/AdsBtn.h"
#include "debug/AdsCheatPanel.h"
#include "debug/BtnCheatTool.h"
#include "debug/CheatBtnForTrustedDevice.h"
#include "debug/CheatService.h"
#include "debug/ConsentCheatPanel.h"
#include "debug/EditorAdsWindow.h"
#include "debug/GeneralCheatPanel.h"
#include "debug/OpenAdInspectorButton.h"
#include "debug/SimpleFpsMeter.h"
#include "debug/SwipeCodeCatcher.h"
#include "dressup/BtnScreenshotMultiPlatform.h"
#include "dressup/CamSize.h"
#include "dressup/Doll.h"
#include "dressup/DollBlink.h"
#include "dressup/DollReaction.h"
#include "dressup/DollView.h"
#include "dressup/DressUpFeedback.h"
#include "dressup/DynamicSprite.h"
#include "dressup/DynamicUnloader.h"
#include "dressup/EquippableItem.h"
#include "dressup/EquippableItemGroup.h"
#include "dressup/FadeWhenHidden.h"
#include "dressup/FrameBox.h"
#include "dressup/GameDressUp.h"
#include "dressup/LoadingReward.h"
#include "dressup/Locking.h"
#include "dressup/Music.h"
#include "dressup/PathSetting.h"
#include "dressup/PulseBySin.h"
#include "dressup/SavedPictureThumbnail.h"
#include "dressup/ScreenFade.h"
#include "dressup/ScreenPopupLocalize.h"
#include "dressup/ScreenshotButton.h"
#include "dressup/ScreenshotsMaker.h"
#include "dressup/SurpriseLook.h"
#include "dressup/SurpriseOutfit.h"
#include "dressup/TapSound.h"
#include "dressup/TouchScreen.h"
#include "dressup/UnlockPresenter.h"
#include "dressup/VolumeSwitchLook.h"
#include "dressup/WorldCameraAnchor.h"
#include "dressup/WorldSpriteFullScreen.h"
#include "parentalgate/HoldToConfirm.h"
#include "parentalgate/ParentalGate.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics2d/BoxCollider2D.h"
#include "platform/engine/physics2d/CircleCollider2D.h"
#include "platform/engine/physics2d/PolygonCollider2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/serialize/ComponentTypeRegistry.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/CloseOnBack.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LandscapeLayout.h"
#include "platform/engine/ui/LandscapeRect.h"
#include "platform/engine/ui/MinimumTargetSize.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/SafeAreaInset.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/ToggleActiveOnClick.h"
#include "platform/localization/Localize.h"
#include "platform/screenshot/ScreenshotManager.h"
#include "storelinks/BtnMoreGames.h"
#include "storelinks/BtnRate.h"
#include "storelinks/PrivacyPolicy.h"
#include "webbridge/ExternalCmdsService.h"

// A new component class needs both its include above and a line here. The compiler catches a line
// whose class is gone, but not a class whose line is missing: that builds without complaint and
// shows up only when a scene or template file names the class. The list has no platform or
// launch-option conditions, so the browser, desktop and headless runs all register the same
// classes.
void ComponentCatalog::RegisterAll(ComponentTypeRegistry& types) {
    types.Register<Image>();
    types.Register<Localize>();
    types.Register<Loading>();
    types.Register<ConsentRevokeButton>();
    // The debug classes are registered in every build, with no condition around them.
    // BootStrapInstaller refers to the debug console through its _cheatService template, which may
    // be empty.
    types.Register<CheatService>();
    types.Register<BtnCheatTool>();
    types.Register<SwipeCodeCatcher>();
    types.Register<CheatBtnForTrustedDevice>();
    types.Register<GeneralCheatPanel>();
    types.Register<AdsCheatPanel>();
    types.Register<AdsBtn>();
    types.Register<ConsentCheatPanel>();
    types.Register<EditorAdsWindow>();
    types.Register<OpenAdInspectorButton>();
    types.Register<SimpleFpsMeter>();
    // Start-up depends on this line. GameApp instantiates the project context and asks it for a
    // BootStrapInstaller; when it finds none it throws a DiError, which Start logs before
    // returning false, so the game does not open.
    types.Register<BootStrapInstaller>();
    types.Register<MainThreadDispatcher>();
    types.Register<GlobalCoroutinePlayer>();
    types.Register<ApplicationEventService>();
    // The concrete class is registered because files name concrete components; code such as
    // BootStrapInstaller reaches the service through IAdsService instead.
    types.Register<AdsService>();
    types.Register<ExternalCmdsService>();
    // The two store buttons are components and belong here. RateService and MoreGamesService are
    // ordinary objects that BootStrapInstaller binds with container factories, so they have no
    // line in this list.
    types.Register<BtnRate>();
    types.Register<BtnMoreGames>();
    types.Register<PrivacyPolicy>();
    // Only the colliders are listed: Physics2D, like AudioSystem further on, is built by a
    // container factory in GameApp and is not a component.
    types.Register<BoxCollider2D>();
    types.Register<CircleCollider2D>();
    types.Register<PolygonCollider2D>();
    types.Register<Animator>();
    types.Register<AudioSource>();
    types.Register<Music>();
    types.Register<PulseBySin>();
    types.Register<Camera>();
    types.Register<SpriteRenderer>();
    types.Register<Button>();
    types.Register<Canvas>();
    types.Register<CanvasScaler>();
    types.Register<LandscapeLayout>();
    types.Register<LandscapeRect>();
    types.Register<MinimumTargetSize>();
    types.Register<SafeAreaInset>();
    types.Register<EventSystem>();
    types.Register<GraphicRaycaster>();
    types.Register<RectMask2D>();
    types.Register<RectTransform>();
    types.Register<ScrollRect>();
    types.Register<Text>();
    types.Register<WorldCameraAnchor>();
    types.Register<WorldSpriteFullScreen>();
    types.Register<UiSaveAreaAnchor>();
    types.Register<TouchScreen>();
    types.Register<DynamicSprite>();
    types.Register<DynamicUnloader>();
    types.Register<PathSetting>();
    types.Register<ToggleActiveOnClick>();
    types.Register<CloseOnBack>();
    types.Register<ScreenshotManager>();
    types.Register<BtnScreenshotMultiPlatform>();
    types.Register<ScreenPopupLocalize>();
    types.Register<ScreenshotButton>();
    types.Register<ScreenshotsMaker>();
    types.Register<EquippableItem>();
    types.Register<EquippableItemGroup>();
    types.Register<Doll>();
    types.Register<DollReaction>();
    types.Register<DressUpFeedback>();
    types.Register<DollBlink>();
    types.Register<FadeWhenHidden>();
    types.Register<ScreenFade>();
    types.Register<SavedPictureThumbnail>();
    types.Register<SurpriseLook>();
    types.Register<SurpriseOutfit>();
    // Plays the dress-up screen's tap clip. The framework's screens use the same clip through
    // ClickSound, a container service without a line here, so a changed clip path has to be
    // changed in GameApp's TAP_CLICK_CLIP as well.
    types.Register<TapSound>();
    types.Register<DollView>();
    types.Register<FrameBox>();
    types.Register<UnlockPresenter>();
    types.Register<VolumeSwitchLook>();
    types.Register<GameDressUp>();
    types.Register<CamSize>();
    types.Register<Locking>();
    types.Register<LoadingReward>();
    types.Register<AdsRequestPanel>();
    types.Register<CrossPromoAdsView>();
    types.Register<CrossPromoAdsWindowBanner>();
    types.Register<CrossPromoAdsWindowFullScreen>();
    types.Register<CrossPromoAdsBannerSize>();
    types.Register<CrossPromoAdsBannerCorrectToSaveArea>();
    types.Register<IndependentTranslationForInstall>();
    // BootStrapInstaller passes the gate's template on while binding, and its Initialize resolves
    // this class to pause the banner while the gate is showing.
    types.Register<ParentalGate>();
    types.Register<HoldToConfirm>();
}
