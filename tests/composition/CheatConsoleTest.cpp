/*
 * Drives the cheat console inside the running game: its tool bar, its panels, the placeholder ad
 * windows and the gestures that switch it on and off. The fixture starts the app, notes whether
 * the console was on, then enables it, so the panel tests run alike in developer and release
 * builds. A test opens a panel by its tool name, steps frames so that objects can start and
 * repaint, and reads the result from scene objects, colours or the log. Release behaviour is had
 * by clearing the developer flag on the service and disabling it again.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ads/core/ADummyAdsImplementation.h"
#include "ads/core/IAdsService.h"
#include "composition/GameApp.h"
#include "debug/AdsBtn.h"
#include "debug/AdsCheatPanel.h"
#include "debug/CheatBtnForTrustedDevice.h"
#include "debug/CheatService.h"
#include "debug/ConsentCheatPanel.h"
#include "debug/EditorAdsWindow.h"
#include "debug/GeneralCheatPanel.h"
#include "debug/SimpleFpsMeter.h"
#include "debug/SwipeCodeCatcher.h"
#include "debug/TrustedDevicesData.h"
#include "parentalgate/ParentalGate.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/services/PreferenceStore.h"
#include "platform/engine/services/UrlOpener.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/ads/RecordingAdsImplementation.h"
#include "tests/composition/HeadlessOptions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace cheat_console_test {

// Derives from the dummy base, which is how the ads panel test gets a source that is listed but
// has no buttons.
class EditorDummy final : public ADummyAdsImplementation {
public:
    std::string ImplId() const override { return "Dummy"; }
};

// A source without rewarded interstitials that refuses one by raising.
class NoRewardedInterstitials final : public ads_test::RecordingAdsImplementation {
public:
    using RecordingAdsImplementation::RecordingAdsImplementation;
    // The callback is never called here, so the caller has to both catch the exception and answer
    // false itself.
    void ShowRewardedInterstitial(RewardCallback) override { throw std::logic_error("not supported"); }
};

// Hands the panel a list chosen by the test. The pointers are not owned, so the sources must live
// as long as the list is in use.
class FixedDebugInfo final : public IAdsDebugInfo {
public:
    const std::vector<IAdsImplementation*>& Implementations() const override { return implementations; }
    std::vector<IAdsImplementation*> implementations;
};

// The shipped console in the real program, headless on the manual clock.
class CheatConsole : public ::testing::Test {
protected:
    void SetUp() override {
        _app = std::make_unique<GameApp>(HeadlessOptions(_folder.Path()));
        // A failed start is fatal, so no test goes on to resolve a console from an app that isn't
        // running.
        ASSERT_TRUE(_app->Start());
        _enabledAtStart = Console().IsEnabled();
        // A release build starts with the console off; these tests are about the console a tester has
        // switched on, in either build.
        Console().Enable();
        Frames(2);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _app->GetWorld().Step(1.0 / 60.0);
        }
    }
    CheatService& Console() { return _app->Container().Resolve<CheatService>(); }
    // Gives null both when no panel is open and when the open one is of another type, so a null
    // result alone doesn't tell the two apart.
    template <class T>
    T* Panel() {
        return dynamic_cast<T*>(Console().OpenedPanel());
    }

    // The app is declared after the folder and the log, so it is destroyed before them and can
    // still use both while it closes.
    dressup_test::TempDir _folder;
    dressup_test::LogCapture _log;
    std::unique_ptr<GameApp> _app;
    // Holds the state from before SetUp enabled the console; afterwards the real starting value
    // can't be read any more.
    bool _enabledAtStart = false;
};

// A network's banner is drawn above the console: the tool bar and the panels end above it, so
// their lowest buttons ("Delete saved data", the frame rate) stay usable on a short screen.
TEST_F(CheatConsole, TheToolBarAndThePanelsEndAboveTheBanner) {
    Frames(60);
    auto& ads = _app->Container().Resolve<IAdsService>();
    // Without a visible banner of some height the comparison below would be empty, so both are
    // asserted first.
    ASSERT_TRUE(ads.IsBannerShowed());
    float banner = ads.GetBannerSize().height;
    ASSERT_GT(banner, 0.0f);
    Console().OpenToolBar();
    Console().CheatToolClick("GeneralCheatPanel");
    Console().OpenToolBar();
    Frames(2);
    SceneObject* canvas = _app->GetWorld().Find("CheatService")->FindChild("Canvas");
    for (const char* part : {"Panels", "ToolBar"}) {
        Rect rect = canvas->FindChild(part)->GetComponent<RectTransform>()->ScreenRect();
        // The rectangle's y is its lower edge, counted from the bottom of the screen. For a banner
        // 100 high it must lie between 99 and 101.
        EXPECT_NEAR(rect.y, banner, 1.0f) << part;
    }
}

TEST_F(CheatConsole, EachToolOpensItsPanelAndOnlyOneStaysOpen) {
    CheatService& console = Console();
    // A developer build starts with the console on, a release build with it off.
    EXPECT_EQ(_enabledAtStart, DEVELOPER_BUILD);
    console.CheatToolClick("GeneralCheatPanel");
    Frames(1);
    ASSERT_NE(Panel<GeneralCheatPanel>(), nullptr);
    std::string report = Panel<GeneralCheatPanel>()->Report();
    // rfind with position 0 can match nowhere but at the start, so this checks how the report
    // begins.
    EXPECT_EQ(report.rfind(">>>APPLICATION INFO:\nAppId = com.tavira.orbel\n", 0), 0u) << report;
    EXPECT_NE(report.find("Android SDK level = 33\n"), std::string::npos);
    EXPECT_NE(report.find("ScreenResolution = 540x960\n"), std::string::npos);

    console.CheatToolClick("ConsentCheatPanel");
    Frames(1);
    EXPECT_EQ(Panel<GeneralCheatPanel>(), nullptr);
    ASSERT_NE(Panel<ConsentCheatPanel>(), nullptr);

    // An unknown tool name still closes the panel that was open and opens nothing in its place.
    console.CheatToolClick("NoSuchPanel");
    EXPECT_EQ(console.OpenedPanel(), nullptr);
}

TEST_F(CheatConsole, TheToolBarSwitchesOnTheFrameRateInATopLeftSquareOfAnEighthOfTheScreenWidth) {
    SceneObject* canvas = _app->GetWorld().Find("CheatService")->FindChild("Canvas");
    SceneObject* meter = canvas->FindChild("FpsMeter");
    ASSERT_NE(meter, nullptr);
    EXPECT_FALSE(meter->ActiveSelf());  // it would cover the ads' badges
    Console().OpenToolBar();
    canvas->FindChild("ToolBar/BtnFrameRate")->GetComponent<Button>()->Click();
    ASSERT_TRUE(meter->ActiveSelf());
    _app->GetWorld().Step(0.125);  // exact in binary: 8 frames a second
    EXPECT_EQ(meter->GetComponent<SimpleFpsMeter>()->Fps(), 8);
    Text* label = meter->FindChild("Label")->GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "8");
    // The screen is 540 wide: 540 / 18 gives a font size of 30. The box below uses integer
    // division, so 540 / 8 is 67 and not 67.5.
    EXPECT_EQ(label->FontSize(), 540 / 18);
    auto* box = meter->GetComponent<RectTransform>();
    EXPECT_EQ(box->SizeDelta(), (Vector2{540 / 8, 540 / 8}));
    // An anchor of x 0 and y 1 is the top left corner, as y grows upwards.
    EXPECT_EQ(box->AnchorMin(), (Vector2{0.0f, 1.0f}));
}

TEST_F(CheatConsole, TheConsentPanelShowsTheFlowsStatusAndResetsIt) {
    Console().CheatToolClick("ConsentCheatPanel");
    // One and a half seconds, enough for the consent flow to settle on a status that the panel can
    // show.
    Frames(90);
    SceneObject* status = _app->GetWorld().Find("CheatService");
    ASSERT_NE(status, nullptr);
    Text* label = status->FindChild("Canvas/Panels/ConsentCheatPanel/ActiveView/Status")->GetComponent<Text>();
    EXPECT_EQ(label->GetText().rfind("IsNeedForThisStore: True\nIsNeedRevokeButton: ", 0), 0u) << label->GetText();
    EXPECT_NE(label->GetText().find("ConsentStatus: NotRequired\n"), std::string::npos) << label->GetText();
    // The operations are called by name, without a click on the panel's buttons.
    Panel<ConsentCheatPanel>()->InvokeOperation("OnClick_Reset", nullptr);
    Frames(1);
    EXPECT_TRUE(_log.Contains("AdmobConsentManager - UpdateConsentInfo"));
    // The form is asked for one frame after the reset, when none is loaded, so the answer is an
    // error in the log and not a form.
    Panel<ConsentCheatPanel>()->InvokeOperation("OnClick_ShowForm", nullptr);
    EXPECT_TRUE(_log.Contains("AdmobConsentManager - ShowConsentForm - error: Is not loaded now!"));
}

TEST_F(CheatConsole, TheAdsPanelHasARowPerKindAndAppOpenOnlyLogs) {
    Console().CheatToolClick("AdsCheatPanel");
    Frames(20);
    AdsCheatPanel* panel = Panel<AdsCheatPanel>();
    ASSERT_NE(panel, nullptr);
    const auto& appOpen = panel->Buttons(AdsType::AppOpen);
    ASSERT_FALSE(appOpen.empty());
    // Each source has one button in every row, so the rows are equally long, even for a kind that
    // can't be shown from here.
    EXPECT_EQ(appOpen.size(), panel->Buttons(AdsType::Banner).size());
    appOpen.front()->OnClick();
    EXPECT_TRUE(_log.Contains("You can't call AppOpen from AdsService"));
    for (AdsBtn* button : panel->Buttons(AdsType::Interstitial)) {
        Color color = button->CurrentColor();
        // Which of the two it is depends on the source. Any other colour, such as the one for
        // showing, would be wrong before a button has been pressed.
        EXPECT_TRUE(color == AdsCheatPanel::StateColor(AdsCheatPanel::READY) ||
                    color == AdsCheatPanel::StateColor(AdsCheatPanel::NOT_READY))
            << button->ImplId();
    }
}

// Replaces the game's sources with one recording source and one dummy, so that each click can be
// matched to the call it makes.
TEST_F(CheatConsole, TheAdsPanelGivesButtonsToRealSourcesOnlyAndDrivesThemDirectly) {
    NoRewardedInterstitials source("Net");
    EditorDummy dummy;
    FixedDebugInfo info;
    info.implementations = {&source, &dummy};
    Console().CheatToolClick("AdsCheatPanel");
    AdsCheatPanel* panel = Panel<AdsCheatPanel>();
    ASSERT_NE(panel, nullptr);
    // No frame has run since the panel was opened, so its Start has yet to come and will build the
    // buttons from this list.
    panel->Construct(info, _app->Container().Resolve<SceneFileLoader>());  // before its Start
    // The interstitial alone is ready, which gives the two colours compared below: READY in its
    // row and NOT_READY in the reward row.
    source.ready[AdsType::Interstitial] = true;
    Frames(8);
    for (AdsType kind :
         {AdsType::Banner, AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial, AdsType::AppOpen}) {
        // Two sources go in and one button per kind comes out: the dummy gets none, though the
        // info text still names it.
        ASSERT_EQ(panel->Buttons(kind).size(), 1u) << EnumName(kind);
        EXPECT_EQ(panel->Buttons(kind).front()->ImplId(), "Net");
    }
    Text* implInfo = panel->GetSceneObject().FindChild("ImplInfo")->GetComponent<Text>();
    EXPECT_EQ(implInfo->GetText(), "\nNet recording Net\nDummy DUMMY!");
    EXPECT_EQ(panel->Buttons(AdsType::Interstitial).front()->CurrentColor(), AdsCheatPanel::StateColor(AdsCheatPanel::READY));
    EXPECT_EQ(panel->Buttons(AdsType::Reward).front()->CurrentColor(), AdsCheatPanel::StateColor(AdsCheatPanel::NOT_READY));

    AdsBtn* banner = panel->Buttons(AdsType::Banner).front();
    banner->OnClick();
    Frames(7);
    EXPECT_EQ(banner->CurrentColor(), AdsCheatPanel::StateColor(AdsCheatPanel::SHOWING));
    // These two clicks come with no frame between them and still give HideBanner and then
    // ShowBanner. The toggle therefore follows the last click and doesn't wait for the button to
    // be repainted.
    banner->OnClick();
    banner->OnClick();
    panel->Buttons(AdsType::Interstitial).front()->OnClick();
    // The exception must not leave OnClick. Its text turns up in the log line checked below, and
    // the source records no call for it.
    EXPECT_NO_THROW(panel->Buttons(AdsType::RewardedInterstitial).front()->OnClick());
    EXPECT_EQ(source.calls, (std::vector<std::string>{"ShowBanner", "HideBanner", "ShowBanner", "ShowInterstitial"}));
    EXPECT_TRUE(_log.Contains("Net cannot show a rewarded interstitial (not supported); answered false"));
}

TEST_F(CheatConsole, OnATrustedDeviceTheSixthTapTogglesAndTheTwelfthTogglesBack) {
    CheatService& console = Console();
    console.SetDeveloperBuild(false);
    console.Disable();
    DeviceInfo::Values values;
    // An id from the built-in list makes the device trusted. at() throws if the list ever gets
    // shorter than four entries.
    values.uniqueIdentifier = TrustedDevicesData::BuiltInDevicesIds().at(3);
    DeviceInfo trusted(values);
    auto& tapper = _app->GetWorld().CreateObject("Tapper").AddComponent<CheatBtnForTrustedDevice>();
    // The component is constructed by hand with the trusted device in place of the machine's own,
    // and before the first frame.
    tapper.Construct(console, trusted, _app->Container().Resolve<Resources>());
    Frames(1);
    ASSERT_TRUE(tapper.IsSupported());
    for (int tap = 1; tap <= 12; ++tap) {
        tapper.OnClick();
        // Taps 1 to 5 leave the console off, 6 to 11 find it on, and 12 turns it off, so the count
        // starts again after a toggle.
        EXPECT_EQ(console.IsEnabled(), tap >= 6 && tap < 12) << tap;
    }
}

TEST_F(CheatConsole, ThePanelStepsAsideWhileADirectHouseInterstitialPlaysBeneathTheConsole) {
    Console().CheatToolClick("AdsCheatPanel");
    Frames(20);
    AdsCheatPanel* panel = Panel<AdsCheatPanel>();
    ASSERT_NE(panel, nullptr);
    // Buttons are named by kind and source id, here the interstitial of the house-ad back-fill.
    SceneObject* button = panel->GetSceneObject().FindChild("List/Interstitial_BackFill");
    ASSERT_NE(button, nullptr);
    button->GetComponent<AdsBtn>()->OnClick();
    SceneObject* window = _app->GetWorld().Find("AdsService")->FindChild("CrossPromoAdsView/Interstitial");
    ASSERT_TRUE(window->IsActiveInHierarchy());
    // Checked with no frame after the click: the panel must be out of the way at once, because it
    // would lie over the ad. It does so by switching off its list and its background image.
    EXPECT_TRUE(panel->IsSteppedAside());
    EXPECT_FALSE(panel->GetSceneObject().FindChild("List")->ActiveSelf());
    EXPECT_FALSE(panel->GetSceneObject().GetComponent<Image>()->IsEnabled());
    // 240 frames are 4 s, one more than the button needs.
    Frames(240);  // its close button shows after 3 s
    window->FindChild("Close")->GetComponent<Button>()->Click();
    // The panel is given a few frames to notice that the window has closed and to put its list and
    // image back.
    Frames(10);
    EXPECT_FALSE(window->IsActiveInHierarchy());
    EXPECT_FALSE(panel->IsSteppedAside());
    EXPECT_TRUE(panel->GetSceneObject().FindChild("List")->ActiveSelf());
    EXPECT_TRUE(panel->GetSceneObject().GetComponent<Image>()->IsEnabled());
}

TEST_F(CheatConsole, APlaceholderRewardClosesOnlyAfterTwoSecondsOfRealTimeEvenWithTheGamePaused) {
    Console().CheatToolClick("AdsCheatPanel");
    Frames(2);
    // Game time now stands still while Step still passes 1/60 s, so a window that counted scaled
    // time would never become closable.
    _app->GetWorld().GetTime().SetTimeScale(0.0f);
    EditorAdsWindow* window = Panel<AdsCheatPanel>()->ShowPlaceholder(AdsType::Reward);
    ASSERT_NE(window, nullptr);
    // The window is destroyed after closing. The Ref then gives null, where the plain pointer
    // would dangle.
    Ref<EditorAdsWindow> handle(window);
    Button* close = window->GetSceneObject().FindChild("Card/BtnClose")->GetComponent<Button>();
    Frames(114);  // 1.9 s
    // A click at 1.9 s must do nothing: the window stays up and no result is logged.
    close->Click();
    EXPECT_FALSE(window->IsCloseUsable());
    EXPECT_TRUE(window->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(_log.Contains("closed"));
    // 114 + 7 frames are 121, or about 2.02 s, just past the limit.
    Frames(7);
    ASSERT_TRUE(window->IsCloseUsable());
    close->Click();
    // The window still exists until the next frame, so a second click can reach it. It must not
    // report the reward twice.
    close->Click();
    EXPECT_EQ(_log.Count("EditorAdsWindow - Reward - closed, success: True"), 1u);
    Frames(1);
    EXPECT_EQ(handle.Get(), nullptr);
    _app->GetWorld().GetTime().SetTimeScale(1.0f);
}

TEST_F(CheatConsole, APlaceholderInterstitialFillsInThreeQuartersOfASecondAndASkipReportsFalse) {
    Console().CheatToolClick("AdsCheatPanel");
    Frames(2);
    EditorAdsWindow* window = Panel<AdsCheatPanel>()->ShowPlaceholder(AdsType::Interstitial);
    ASSERT_NE(window, nullptr);
    Frames(1);
    Transform& bar = window->GetSceneObject().FindChild("Card/ProgressTrack/ProgressBar")->GetTransform();
    // After one frame the bar is at about 0.0167 / 0.75 = 0.02 of its width.
    EXPECT_LT(bar.LocalScale().x, 0.1f);
    EXPECT_FALSE(window->IsCloseUsable());
    // 47 frames in all are about 0.78 s, just over the three quarters of a second.
    Frames(46);
    EXPECT_TRUE(window->IsCloseUsable());
    EXPECT_FLOAT_EQ(bar.LocalScale().x, 1.0f);
    // A skip reports false even though the window could already be closed with success.
    window->Skip();
    window->Close();  // already down: reports nothing more
    EXPECT_EQ(_log.Count("EditorAdsWindow - Interstitial - closed, success: False"), 1u);
    EXPECT_FALSE(_log.Contains("success: True"));
}

TEST_F(CheatConsole, ThePlaceholderLinkAsksTheParentalGateThenOpensTheMakersSiteAndFadesToBlack) {
    Console().CheatToolClick("AdsCheatPanel");
    Frames(2);
    auto& opener = _app->Container().Resolve<UrlOpener>();
    EditorAdsWindow* window = Panel<AdsCheatPanel>()->ShowPlaceholder(AdsType::Interstitial);
    ASSERT_NE(window, nullptr);
    Text* link = window->GetSceneObject().FindChild("Card/BtnLink/Label")->GetComponent<Text>();
    // With the gate on, a click colours the link and brings up the gate, but no address is opened
    // until the gate is passed.
    window->OnLinkClick();
    EXPECT_EQ(link->GetColor(), EditorAdsWindow::LINK_CLICKED);
    EXPECT_TRUE(_app->Container().Resolve<ParentalGate>().IsShowing());
    EXPECT_TRUE(opener.Opened().empty());

    // A disabled gate lets the request through at once, so the next click opens the address within
    // the call.
    _app->Container().Resolve<ParentalGate>().SetEnabled(false);
    window->OnLinkClick();
    ASSERT_EQ(opener.Opened().size(), 1u);
    EXPECT_EQ(opener.Opened().front(), EditorAdsWindow::DEFAULT_URL);
    EXPECT_TRUE(_log.Contains("EditorAdsWindow - Interstitial - link opened"));
    Frames(12);  // 0.2 s: still blue
    EXPECT_EQ(link->GetColor(), EditorAdsWindow::LINK_CLICKED);
    // 24 frames after the click are 0.4 s, so the change to black falls somewhere between 0.2 and
    // 0.4 s.
    Frames(12);
    EXPECT_EQ(link->GetColor(), Color::Black());
}

TEST_F(CheatConsole, InAReleaseBuildAnUntrustedDeviceStartsDisabledAndOnlyTheSwipeCodeToggles) {
    CheatService& console = Console();
    // Makes the service act as in a release build whichever build runs the test. The Disable that
    // follows undoes the Enable from SetUp.
    console.SetDeveloperBuild(false);
    console.Disable();
    auto* tapper = _app->GetWorld().FindObjectOfType<CheatBtnForTrustedDevice>(true);
    auto* catcher = _app->GetWorld().FindObjectOfType<SwipeCodeCatcher>(true);
    // The dress-up scene brings both; before it loads, they are made here.
    SceneObject& host = _app->GetWorld().CreateObject("Gestures");
    // Each gesture component is added if the search found none, so the test runs the same
    // whichever scene is active.
    if (tapper == nullptr) {
        tapper = &host.AddComponent<CheatBtnForTrustedDevice>();
    }
    if (catcher == nullptr) {
        catcher = &host.AddComponent<SwipeCodeCatcher>();
    }
    Frames(2);
    ASSERT_FALSE(tapper->IsSupported());  // no test machine's id is on the list
    for (int tap = 0; tap < 12; ++tap) {
        tapper->OnClick();
    }
    EXPECT_FALSE(console.IsEnabled());
    const std::vector<SwypeType> code = {SwypeType::Up,    SwypeType::Up,   SwypeType::Down,  SwypeType::Down, SwypeType::Left,
                                         SwypeType::Right, SwypeType::Left, SwypeType::Right, SwypeType::Tap,  SwypeType::Tap};
    // The swipes are fed in directly, without touch input. The tenth one completes the code and
    // switches the console on.
    for (SwypeType swype : code) {
        catcher->Record(swype);
    }
    EXPECT_TRUE(console.IsEnabled());
    // The window slides by one: the console toggles again only on the whole code again.
    for (std::size_t i = 0; i < code.size(); ++i) {
        // After the first Up the last ten entries are Up, Down, Down and so on to Tap, Tap, Up,
        // which isn't the code. The same holds through the ninth, so the console stays on until
        // the tenth, where i + 1 is 10 and the expected value turns false.
        catcher->Record(code[i]);
        EXPECT_EQ(console.IsEnabled(), i + 1 < code.size()) << i;
    }
    EXPECT_FALSE(console.IsEnabled());
    // The default of -1 tells a stored 0 from a key that was never written, so this proves that
    // the off state was saved.
    EXPECT_EQ(_app->Preferences().GetInt(CheatService::CHEAT_SERVICE_PREFS_KEY, -1), 0);
}

}  // namespace cheat_console_test
