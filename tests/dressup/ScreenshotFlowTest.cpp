/*
 * Runs the screenshot flow from a button click, through the platform and permission checks, to the
 * saved file and the popup that reports the result. Device binds the platform services and
 * BuildScreen then creates the components that look them up, so they are called in that order. The
 * export handlers hang on static events of ScreenshotManager, shared by the whole process. The
 * last tests cover the plain button and the maker that answers the P key.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <regex>

#include "dressup/BtnScreenshotMultiPlatform.h"
#include "dressup/SavedPictureThumbnail.h"
#include "dressup/ScreenPopupLocalize.h"
#include "dressup/ScreenshotButton.h"
#include "dressup/ScreenshotsMaker.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/NullAudioBackend.h"
#include "platform/engine/core/BuildFlavour.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/services/PreferenceStore.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextRasterizer.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/screenshot/ScreenshotTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "util/StringXts.h"

namespace screenshot_flow_test {

using screenshot_test::DecodeFile;
using screenshot_test::FilesIn;
using screenshot_test::RenderedWorld;

// The success text ends in a space because the quoted product name is appended to it. ScreenFailed
// has no Russian entry, so the tests that read it do not switch to Russian.
constexpr const char* TERMS = R"({"terms": {
    "ScreenSuccessed": {"en": "Saved to the gallery ", "ru": "Сохранено в галерею "},
    "ScreenFailed": {"en": "The picture could not be saved"}}})";
constexpr const char* PRODUCT = "Orbel Dress Up";

// Records what the popup asks of advertising; nothing else is used.
class BannerCountingAds final : public IAdsService {
public:
    // Tests read this to tell the failures apart: a permission failure raises it by one, while a
    // successful export or an ordinary failure leaves it as it was.
    int showBanners = 0;

    int SubscribeOnBannerStateUpdated(std::function<void()>) override { return 0; }
    void UnsubscribeOnBannerStateUpdated(int) override {}
    void Init(const std::vector<AdsType>&) override {}
    void ShowReward(RewardCallback) override {}
    void ShowRewardedInterstitial(RewardCallback) override {}
    void ShowInterstitial(CloseCallback) override {}
    bool IsInterstitialOnCooldown() const override { return false; }
    void ShowBanners() override { ++showBanners; }
    void HideBanners() override {}
    bool IsBannerShowed() const override { return false; }
    bool IsBannerPaused() const override { return false; }
    BannerSize GetBannerSize() const override { return {}; }
    void Pause(AdsType, const void*) override {}
    void Resume(AdsType, const void*) override {}
    bool SupportedInThisPlatform() const override { return true; }
    bool SupportedInThisPlatform(AdsType) const override { return true; }
    bool IsReadyForShow(AdsType) const override { return false; }
    bool IsReadyForShow_RealAd(AdsType) const override { return false; }
    bool IsAnyFullscreenAdsShowing() const override { return false; }
};

// The dress-up screen's screenshot corner: the manager, the status popup (inactive, with a
// label) and its reporter, and a screenshot button, on a device of the given kind.
class ScreenshotFlowTest : public ::testing::Test {
protected:
    // Binds what stays the same for all devices. The application and the Android bridge depend on
    // the case and are bound in Device.
    ScreenshotFlowTest() {
        localization.AddTerms(TERMS, "test terms");
        WriteShutter();
        scene.resolver.Bind(localization);
        scene.resolver.Bind<IAdsService>(ads);
        scene.resolver.Bind(rasterizer);
        scene.resolver.Bind(input);
        scene.resolver.Bind(*audio);
        scene.resolver.Bind(preferences);
    }
    // The services below scene are destroyed before it, so the world is shut down first, while
    // what its components were given still exists.
    ~ScreenshotFlowTest() override { scene.world->Shutdown(); }

    void WriteShutter() { audio_test::WriteFile(temp.Path() / "res/Audio/shutter.wav", audio_test::SilentWav(400)); }

    // Call this before BuildScreen. A second call destroys the previous application and bridge, so
    // tests that loop over devices shut the world down beforehand.
    void Device(RuntimePlatform platform, int sdkInt, bool granted) {
        application = std::make_unique<ApplicationInfo>(
            ApplicationInfo::Settings{"com.tavira.orbel", "1.0", PRODUCT, "Tavira", temp.Path() / "data", platform});
        android = std::make_unique<AndroidBridge>(AndroidBridge::Settings{sdkInt, granted, "en_US"});
        scene.resolver.Bind(*application);
        scene.resolver.Bind(*android);
    }

    void BuildScreen(bool withManager = true) {
        // Without a manager the pointer keeps its earlier value, so a test that builds several
        // screens must reset it to null itself.
        if (withManager) {
            manager = &scene.AddManager();
        }
        popup = &scene.world->CreateObject("PopupScreenshot");
        popup->SetActive(false);
        label = &scene.world->CreateObject("Label", popup).AddComponent<Text>();
        picture = &scene.world->CreateObject("Picture", popup).AddComponent<Image>();
        picture->SetSprite(cameraIcon);
        SceneObject& reporter = scene.world->CreateObject("ScreenPopup");
        // The reporter stays inactive until both of its components have their popup and picture,
        // so that nothing is enabled half wired.
        reporter.SetActive(false);
        popupLocalize = &reporter.AddComponent<ScreenPopupLocalize>();
        popupLocalize->popupScreenshot = popup;
        thumbnail = &reporter.AddComponent<SavedPictureThumbnail>();
        thumbnail->popup = popup;
        thumbnail->picture = picture;
        reporter.SetActive(true);
        SceneObject& buttonObject = scene.world->CreateObject("BtnScreenshot");
        button = &buttonObject.AddComponent<Button>();
        buttonObject.AddComponent<BtnScreenshotMultiPlatform>();
        scene.world->Step(1.0 / 60.0);  // Start: the button finds the manager, the popup becomes the instance
    }

    // Counts captures asked for and still pending, so it is read right after a click with no step
    // between. It needs a screen built with a manager.
    int Captures() const { return manager->PendingCount(); }

    // Declared first because the gallery, preference and resource paths are all derived from it.
    TempDir temp;
    RenderedWorld scene{32, 24, temp.Path() / "gallery"};
    LocalizationManager localization;
    BannerCountingAds ads;
    TextRasterizer rasterizer;
    Input input;
    PreferenceStore preferences{temp.Path() / "prefs.json"};
    Resources resources{temp.Path() / "res"};
    // Must stay above audio, whose initializer fills it in; declared below, its own null
    // initializer would run later and wipe the pointer. It does not own the backend, which moves
    // into the audio system.
    NullAudioBackend* audioBackend = nullptr;
    std::unique_ptr<AudioSystem> audio = [this]() {
        auto backend = std::make_unique<NullAudioBackend>();
        audioBackend = backend.get();
        return std::make_unique<AudioSystem>(resources, std::move(backend));
    }();
    std::unique_ptr<ApplicationInfo> application;
    std::unique_ptr<AndroidBridge> android;
    ScreenshotManager* manager = nullptr;
    SceneObject* popup = nullptr;
    Text* label = nullptr;
    Image* picture = nullptr;
    // Stands for the camera picture the popup shows when there is no saved one. The 2 by 2 image
    // needs 16 bytes at four channels a pixel.
    std::shared_ptr<const Sprite> cameraIcon =
        Sprite::Create(std::make_shared<Texture>(RgbaImage{2, 2, std::vector<std::uint8_t>(16, 200)}, "icon"));
    SavedPictureThumbnail* thumbnail = nullptr;
    ScreenPopupLocalize* popupLocalize = nullptr;
    Button* button = nullptr;
};

TEST_F(ScreenshotFlowTest, AndroidCapturesFromLevel33OrWithThePermissionAndOtherwiseAsksAndReportsAtOnce) {
    struct Case {
        int sdk;
        bool granted;
        bool captures;
    };
    // Level 33 is the boundary: 33 and 34 capture without the permission and 32 does not. The two
    // cases at level 30 differ in the permission alone, which decides there.
    const Case cases[] = {{33, false, true}, {34, false, true}, {32, false, false}, {30, false, false}, {30, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("SDK " + std::to_string(c.sdk) + (c.granted ? " granted" : " not granted"));
        // Each case builds a fresh screen, so the previous world goes before Device replaces the
        // services it used.
        scene.world->Shutdown();
        Device(RuntimePlatform::Android, c.sdk, c.granted);
        BuildScreen();
        LogCapture log;

        button->OnClick().Invoke();

        // The order counts as well as the text: the click is logged first, then the level, then
        // the permission, and last the branch taken.
        std::vector<std::string> expected = {"ZXC: AndroidScreenShoot", "ZXC: sdkVersion = " + std::to_string(c.sdk),
                                             std::string("ZXC: ExternalStorageWrite = ") + (c.granted ? "True" : "False"),
                                             c.captures ? "ZXC: _screenshotManager.Capture();" : "ZXC: RequestUserPermission"};
        std::vector<std::string> zxc;
        // Other components may log too, so the comparison keeps just the lines with this prefix.
        for (const std::string& line : log.Infos()) {
            if (line.starts_with("ZXC: ")) {
                zxc.push_back(line);
            }
        }
        EXPECT_EQ(zxc, expected);
        EXPECT_EQ(Captures(), c.captures ? 1 : 0);
        EXPECT_EQ(android->PermissionRequestCount(AndroidBridge::WRITE_EXTERNAL_STORAGE), c.captures ? 0 : 1);
        EXPECT_EQ(popup->ActiveSelf(), !c.captures) << "the failure popup shows at once, with the request";
        if (!c.captures) {
            EXPECT_EQ(label->GetText(), "The picture could not be saved");
            EXPECT_EQ(popupLocalize->msgLoc.mTerm, "ScreenFailed");
        }
    }
}

TEST_F(ScreenshotFlowTest, ACapturedExportShowsTheTranslationAndTheQuotedProductName) {
    Device(RuntimePlatform::Android, 33, false);
    // The terms are keyed by the bare language, so ru_RU has to find the ru text. It is set before
    // the screen is built.
    localization.SetCurrentLanguage("ru_RU");
    BuildScreen();
    button->OnClick().Invoke();
    // The export does not finish within the click, so the world is stepped until the manager
    // announces a result.
    scene.StepUntilAnnounced(*manager);

    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_EQ(label->GetText(), "Сохранено в галерею 'Orbel Dress Up'");
    EXPECT_EQ(popupLocalize->msgLoc.mTerm, "ScreenSuccessed");
    ASSERT_EQ(FilesIn(scene.gallery.Folder()).size(), 1u);
    EXPECT_EQ(ads.showBanners, 0);

    // The popup shows the saved picture itself, pixel for pixel at this small size.
    std::optional<RgbaImage> saved = DecodeFile(FilesIn(scene.gallery.Folder())[0]);
    // Asserted before the value is used below, since an unreadable file gives no image to compare
    // with.
    ASSERT_TRUE(saved.has_value());
    ASSERT_NE(picture->GetSprite(), cameraIcon);
    ASSERT_NE(picture->GetSprite(), nullptr);
    EXPECT_EQ(picture->GetSprite()->GetTexture()->Image()->pixels, saved->pixels);
    EXPECT_TRUE(picture->PreserveAspect());

    // Closed, it goes back to the camera, so a later failure does not show an old picture.
    popup->SetActive(false);
    scene.world->Step(1.0 / 60.0);
    EXPECT_EQ(picture->GetSprite(), cameraIcon);
    // A failure with no new picture: the popup opens again and must keep the camera icon, not the
    // picture saved earlier.
    popupLocalize->ExportFailurePermissionCallback();
    scene.world->Step(1.0 / 60.0);
    EXPECT_EQ(picture->GetSprite(), cameraIcon);
    EXPECT_FALSE(thumbnail->IsShowingThumbnail());
}

TEST_F(ScreenshotFlowTest, EnableDisableEnableLeavesOneSubscriptionOfEachHandler) {
    Device(RuntimePlatform::Android, 33, false);
    // The events are static and may already have subscribers, so the counts are taken before the
    // screen exists and later checks are relative to them.
    int succeededBefore = ScreenshotManager::OnExportSucceeded.SubscriberCount();
    int failedBefore = ScreenshotManager::OnExportFailed.SubscriberCount();
    BuildScreen();
    SceneObject& reporter = popupLocalize->GetSceneObject();
    reporter.SetActive(false);
    EXPECT_EQ(ScreenshotManager::OnExportSucceeded.SubscriberCount(), succeededBefore);
    reporter.SetActive(true);
    // Switching the component off and on is a second way through the same subscribe and
    // unsubscribe pair, after the object itself was switched above. A missed unsubscribe would
    // show as two handlers.
    popupLocalize->SetEnabled(false);
    popupLocalize->SetEnabled(true);

    EXPECT_EQ(ScreenshotManager::OnExportSucceeded.SubscriberCount(), succeededBefore + 1);
    EXPECT_EQ(ScreenshotManager::OnExportFailed.SubscriberCount(), failedBefore + 1);
    scene.world->Destroy(reporter);
    // Destruction takes effect with the step, so the counts and the instance are checked after it.
    scene.world->Step(1.0 / 60.0);
    EXPECT_EQ(ScreenshotManager::OnExportSucceeded.SubscriberCount(), succeededBefore) << "a destroyed popup hears nothing";
    EXPECT_EQ(ScreenPopupLocalize::instance.Get(), nullptr);
}

TEST_F(ScreenshotFlowTest, APermissionFailureAlsoAsksForTheBanners) {
    Device(RuntimePlatform::Android, 33, false);
    BuildScreen();
    popupLocalize->ExportFailurePermissionCallback();
    EXPECT_EQ(ads.showBanners, 1);
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_EQ(label->GetText(), "The picture could not be saved");

    // The same popup text comes from both failures, so the banner count is what separates them: it
    // stays at 1.
    popupLocalize->ExportFailureCallback({});
    EXPECT_EQ(ads.showBanners, 1) << "only the permission failure asks for banners";
}

TEST_F(ScreenshotFlowTest, PlatformsWithoutAnEntryAndAMissingManagerCaptureNothing) {
    struct Case {
        RuntimePlatform platform;
        bool withManager;
        const char* editorLine;
        int captures;
    };
    // A null editorLine means no message is checked for that platform. The phone case therefore
    // expects no pending capture and no particular line, while the OSX case expects one capture.
    const Case cases[] = {
        {RuntimePlatform::WebGLPlayer, true, "platform WebGLPlayer is not supported", 0},
        {RuntimePlatform::LinuxPlayer, true, "platform LinuxPlayer is not supported", 0},
        {RuntimePlatform::IPhonePlayer, true, nullptr, 0},
        {RuntimePlatform::OSXPlayer, true, nullptr, 1},
        {RuntimePlatform::Android, false, "the screenshot manager is missing", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.platform)) + (c.withManager ? "" : " without a manager"));
        scene.world->Shutdown();
        // BuildScreen does not touch this when it makes no manager, and the old one went with its
        // world; the null check below relies on the reset.
        manager = nullptr;
        Device(c.platform, 30, false);
        BuildScreen(c.withManager);
        LogCapture log;

        button->OnClick().Invoke();

        if (manager != nullptr) {
            EXPECT_EQ(Captures(), c.captures);
        }
        // Unlike a denied permission on Android, these cases neither open the failure popup nor
        // ask for the permission.
        EXPECT_FALSE(popup->ActiveSelf());
        EXPECT_EQ(android->PermissionRequestCount(AndroidBridge::WRITE_EXTERNAL_STORAGE), 0);
        // The lines are written when editor logging is on, so otherwise their absence proves
        // nothing.
        if (c.editorLine != nullptr && StringXts::IsEditorLogEnabled()) {
            EXPECT_TRUE(log.Contains(c.editorLine));
            EXPECT_TRUE(log.Contains("<color=#FF0000>")) << "reported in red";
        }
    }
}

TEST_F(ScreenshotFlowTest, TheButtonListensOnlyWhileActive) {
    Device(RuntimePlatform::OSXPlayer, 33, false);
    BuildScreen();
    button->GetSceneObject().SetActive(false);
    // The event is raised directly, past any check the button makes on clicks, so a count of 0
    // shows that the handler itself was removed.
    button->OnClick().Invoke();
    EXPECT_EQ(Captures(), 0);
    button->GetSceneObject().SetActive(true);
    button->OnClick().Invoke();
    EXPECT_EQ(Captures(), 1) << "one subscription after going inactive and active again";
}

TEST_F(ScreenshotFlowTest, ThePlainButtonCapturesWithThePermissionAndOtherwiseOnlyAsks) {
    for (bool granted : {true, false}) {
        SCOPED_TRACE(granted ? "granted" : "not granted");
        scene.world->Shutdown();
        // Level 33 is chosen on purpose: there the multi-platform button captures even without the
        // permission, while this plain one still goes by the permission alone.
        Device(RuntimePlatform::Android, 33, granted);
        BuildScreen();
        SceneObject& plainObject = scene.world->CreateObject("BtnPlain");
        Button& plain = plainObject.AddComponent<Button>();
        ScreenshotButton& screenshotButton = plainObject.AddComponent<ScreenshotButton>();
        scene.world->Step(1.0 / 60.0);
        // The component finds the button on its own object and the manager in the world without
        // either being assigned.
        EXPECT_EQ(screenshotButton.m_Button.Get(), &plain);
        EXPECT_EQ(screenshotButton.m_ScreenshotManager.Get(), manager);

        plain.OnClick().Invoke();

        EXPECT_EQ(Captures(), granted ? 1 : 0);
        EXPECT_EQ(android->PermissionRequestCount(AndroidBridge::WRITE_EXTERNAL_STORAGE), granted ? 0 : 1);
        EXPECT_FALSE(popup->ActiveSelf()) << "no popup, whatever the level";
    }
}

// A tester's shortcut: a release build drops it, so the key there writes nothing and makes no sound.
TEST_F(ScreenshotFlowTest, ThePKeyWritesTheNamedScreenAtItsMultiplierWithTheShutterInDeveloperBuildsOnly) {
    Device(RuntimePlatform::Android, 33, false);
    BuildScreen();
    AudioSource& speaker = scene.world->CreateObject("Camera").AddComponent<AudioSource>();
    SceneObject& makerObject = scene.world->CreateObject("ScreenshotsMaker");
    // Held inactive until the multiplier and the clip name are set, then enabled with both in
    // place.
    makerObject.SetActive(false);
    ScreenshotsMaker& maker = makerObject.AddComponent<ScreenshotsMaker>();
    maker.superSize = 2;
    maker.audioMakeScreenshot = "Audio/shutter";
    makerObject.SetActive(true);
    LogCapture log;
    std::time_t before = std::time(nullptr);

    input.PressKey(KeyCode::P);
    scene.world->Step(1.0 / 60.0);
    // The new input frame ends the press, and the second step shows that one press makes one file
    // and one sound.
    input.BeginFrame();
    scene.world->Step(1.0 / 60.0);

    std::vector<std::filesystem::path> files = FilesIn(temp.Path() / "data");
    // A release build stops here, having shown that nothing was written or played. The message may
    // read files[0] because it is evaluated when the check fails, and then the list is not empty.
    if constexpr (!DEVELOPER_BUILD) {
        EXPECT_TRUE(files.empty()) << files[0];
        EXPECT_TRUE(audioBackend->Played().empty());
        return;
    }
    ASSERT_EQ(files.size(), 1u);
    std::string name = files[0].filename().string();
    // The name carries the screen size of 32 by 24, not the multiplied size, followed by fourteen
    // digits.
    EXPECT_TRUE(std::regex_match(name, std::regex("32_24_\\d{14}\\.png"))) << name;
    // Equality is allowed because the press can fall within the same second as the time taken
    // before it.
    EXPECT_GE(files[0].string(), maker.FileNameAt(before));
    EXPECT_EQ(log.Count("Screenshot saved to " + files[0].string()), 1u);
    std::optional<RgbaImage> picture = DecodeFile(files[0]);
    ASSERT_TRUE(picture);
    // The multiplier of 2 applies to both sides: 32 by 24 becomes 64 by 48.
    EXPECT_EQ(picture->width, 64);
    EXPECT_EQ(picture->height, 48);
    ASSERT_EQ(audioBackend->Played().size(), 1u) << "one shutter, on the first audio source";
    EXPECT_EQ(audioBackend->Played()[0].clip, "Audio/shutter");
    (void)speaker;
}

TEST_F(ScreenshotFlowTest, OnlyOneMakerLivesAndItSurvivesSceneChanges) {
    Device(RuntimePlatform::Android, 33, false);
    SceneObject& first = scene.world->CreateObject("Maker1");
    ScreenshotsMaker& kept = first.AddComponent<ScreenshotsMaker>();
    SceneObject& second = scene.world->CreateObject("Maker2");
    second.AddComponent<ScreenshotsMaker>();
    // The second object is destroyed during the step, which would leave a plain reference
    // dangling; Ref reads as null instead.
    Ref<SceneObject> duplicate(second);
    scene.world->Step(1.0 / 60.0);

    EXPECT_EQ(ScreenshotsMaker::instance.Get(), &kept);
    EXPECT_EQ(duplicate.Get(), nullptr) << "the second maker removed its own object";
    // The surviving maker's object has moved to the persistent scene, which keeps it through scene
    // changes.
    EXPECT_EQ(first.GetScene(), &scene.world->PersistentScene());
}

}  // namespace screenshot_flow_test
