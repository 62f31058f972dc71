#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/core/IAdsService.h"
#include "ads/houseads/CrossPromoAdsBannerCorrectToSaveArea.h"
#include "ads/houseads/CrossPromoAdsBannerSize.h"
#include "ads/houseads/CrossPromoAdsView.h"
#include "ads/houseads/CrossPromoAdsWindowBanner.h"
#include "ads/houseads/CrossPromoAdsWindowFullScreen.h"
#include "app/core/IAppConfigProvider.h"
#include "app/core/TargetStore.h"
#include "parentalgate/IParentalGate.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/PngCodec.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/ScreenDrawables.h"
#include "platform/engine/serialize/ComponentTypeRegistry.h"
#include "platform/engine/serialize/SceneFileLoader.h"
#include "platform/engine/services/AndroidBridge.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/UrlOpener.h"
#include "platform/engine/ui/TextRasterizer.h"
#include "platform/localization/LocalizationManager.h"
#include "tests/engine/ui/UiComponentTypes.h"
#include "tests/support/TempDir.h"
#include "util/ListExtensions.h"

namespace houseads_test {

// Records banner pauses and resumes by suspender, as the real service keys them.
class RecordingAdsService final : public IAdsService {
public:
    std::vector<std::string> calls;  // "Pause Banner", "Resume Banner"
    // Pauses minus resumes for banners. Nothing stops it at zero, so a resume without a pause
    // shows up as a negative number.
    int pausedBanner = 0;

    int SubscribeOnBannerStateUpdated(std::function<void()>) override { return 1; }
    void UnsubscribeOnBannerStateUpdated(int) override {}
    void Init(const std::vector<AdsType>&) override {}
    void ShowReward(RewardCallback) override {}
    void ShowRewardedInterstitial(RewardCallback) override {}
    void ShowInterstitial(CloseCallback) override {}
    bool IsInterstitialOnCooldown() const override { return false; }
    void ShowBanners() override {}
    void HideBanners() override {}
    bool IsBannerShowed() const override { return false; }
    bool IsBannerPaused() const override { return pausedBanner > 0; }
    BannerSize GetBannerSize() const override { return {}; }
    // The second argument is ignored: pauses from different callers go into one balance. Every
    // kind is written to calls, but only Banner changes the count.
    void Pause(AdsType adsType, const void*) override {
        calls.push_back("Pause " + std::string(EnumName(adsType)));
        pausedBanner += adsType == AdsType::Banner ? 1 : 0;
    }
    void Resume(AdsType adsType, const void*) override {
        calls.push_back("Resume " + std::string(EnumName(adsType)));
        pausedBanner -= adsType == AdsType::Banner ? 1 : 0;
    }
    bool SupportedInThisPlatform() const override { return true; }
    bool SupportedInThisPlatform(AdsType) const override { return true; }
    bool IsReadyForShow(AdsType) const override { return false; }
    bool IsReadyForShow_RealAd(AdsType) const override { return false; }
    bool IsAnyFullscreenAdsShowing() const override { return false; }
};

// A parental gate an adult always answers at once; counts how often it was asked.
class AnsweredParentalGate final : public IParentalGate {
public:
    // Calls back before it returns, so code under test continues within the same call. The request
    // is counted first, so a callback that reads the counter already sees it. The cancel callback
    // is never used.
    void RequestPass(PassedCallback onPassed, CancelledCallback) override {
        ++requests;
        if (onPassed) {
            onPassed();
        }
    }
    bool IsShowing() const override { return false; }
    bool IsEnabled() const override { return true; }

    int requests = 0;
};

// Hands out a reference to its public config, so a change made by a test is seen at the next read,
// even after the view has been loaded. The type is written ::AppConfig because the method of the
// same name hides it inside the class.
class EditableConfigProvider final : public IAppConfigProvider {
public:
    ::AppConfig config;
    const ::AppConfig& AppConfig() const override { return config; }
};

// A house-ad view from tests/ads/houseads/HouseAdsTestView.json on a 1080 x 1920 screen (canvas
// units are half a pixel), over a resource folder each test fills with promoted apps.
class HouseAdsFixture : public ::testing::Test {
public:
    // Resource path without the extension; the constructor copies the view to the matching .json
    // file below Root().
    static constexpr const char* VIEW_TEMPLATE = "Prefabs/HouseAdsTest";

    HouseAdsFixture() {
        // The Prefabs folder already exists here: the initializer of resources made it before the
        // constructor's body runs.
        std::filesystem::copy_file(std::filesystem::path(DRESSUP_SOURCE_DIR) / "tests/ads/houseads/HouseAdsTestView.json",
                                   Root() / "Prefabs" / "HouseAdsTest.json");
        screen.SetSize(1080, 1920);
        // The Google Play entry is needed by SetSkippableReward, which dereferences the map
        // without checking that it is set.
        provider.config.MobileStoreConfigs = std::map<StoreId, MobileStoreConfig>{{StoreId::STORE_GOOGLEPLAY, {}}};
        container.Bind<Screen>().AsSelf().FromInstance(screen);
        container.Bind<ScreenDrawables>().AsSelf().FromInstance(drawables);
        container.Bind<Input>().AsSelf().FromInstance(input);
        container.Bind<TextRasterizer>().AsSelf().FromInstance(rasterizer);
        container.Bind<Resources>().AsSelf().FromInstance(*resources);
        container.Bind<UrlOpener>().AsSelf().FromInstance(opener);
        container.Bind<AnsweredParentalGate>().As<IParentalGate>().FromInstance(gate);
        container.Bind<EditableConfigProvider>().As<IAppConfigProvider>().FromInstance(provider);
        container.Bind<RecordingAdsService>().As<IAdsService>().FromInstance(ads);
        container.Bind<LocalizationManager>().AsSelf().FromInstance(localization);
        // Made on first use, so a test sets `locale` before it loads the view.
        container.Bind<AndroidBridge>().AsSelf().FromFactory([this](DiContainer&) {
            AndroidBridge::Settings settings;
            settings.locale = locale;
            return std::make_unique<AndroidBridge>(settings);
        });
        // The world keeps a pointer to the container, which is a member declared after it and so
        // destroyed first. That is why the destructor shuts the world down while the container
        // still exists.
        world->SetInstanceResolver(&container);
        // The types of the test view.
        types.Register<CrossPromoAdsView>();
        types.Register<CrossPromoAdsWindowBanner>();
        types.Register<CrossPromoAdsWindowFullScreen>();
        types.Register<CrossPromoAdsBannerSize>();
        types.Register<CrossPromoAdsBannerCorrectToSaveArea>();
        ui_test::RegisterUiComponentTypes(types);
        // A fixed seed gives each test the same sequence from the shared generator, whatever ran
        // before it.
        ListExtensions::Generator().seed(20240601);
    }
    ~HouseAdsFixture() override { world->Shutdown(); }

    // Called while the members are still being initialized, so it may use only folder, which is
    // declared first.
    std::filesystem::path Root() const { return folder.Path() / "resources"; }

    // The game's own configuration promotes these apps in the target store.
    void Promote(std::vector<std::string> appIds, StoreId store = StoreId::STORE_GOOGLEPLAY) {
        // Replaces the whole cross-promo configuration instead of adding to it. After a call for
        // STORE_AMAZON, a list set earlier for STORE_GOOGLEPLAY is gone.
        CrossPromoConfig crossPromo;
        crossPromo.AvailableCrossPromos = std::map<StoreId, std::vector<std::string>>{{store, std::move(appIds)}};
        provider.config.CrossPromoConfig = crossPromo;
    }
    void SetSkippableReward(bool skippable) {
        (*provider.config.MobileStoreConfigs)[StoreId::STORE_GOOGLEPLAY].BackFill_skippableReward = skippable;
    }
    // Replaces a file that exists. The temporary stream is closed at the end of its statement, so
    // the content can be read as soon as this returns.
    void WriteFile(const std::string& relative, const std::string& content) {
        std::filesystem::path path = Root() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    // A promoted app whose Links and names are given as JSON members (may be empty).
    void WriteApp(const std::string& appId, const std::string& members = "") {
        // members carries no leading comma, as it is added here: "\"Links\": {}" gives {"AppId":
        // "...", "Links": {}}. The texts are inserted unescaped, so they must already be valid
        // JSON.
        WriteFile("AppConfig/BackFill/" + appId + ".json",
                  "{\"AppId\": \"" + appId + "\"" + (members.empty() ? "" : ", " + members) + "}");
    }
    void WritePicture(const std::string& name, int width, int height) {
        RgbaImage image;
        image.width = width;
        image.height = height;
        // The cast makes the product a size_t before it can overflow an int. Four bytes per pixel
        // are all set to 200, the alpha byte included.
        image.pixels.assign(static_cast<std::size_t>(width) * height * 4, 200);
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes
        // on.
        ASSERT_TRUE(PngCodec::Save(image, Root() / "AppConfig" / "BackFill" / (name + ".png")));
    }
    // An app with every picture, the Google Play link and English and Russian names.
    void WriteCompleteApp(const std::string& appId) {
        WriteApp(appId, "\"Links\": {\"STORE_GOOGLEPLAY\": \"market://details?id=" + appId +
                            "\"}, "
                            "\"LocalizedAppName\": {\"en\": \"Name of " +
                            appId + "\", \"ru\": \"Имя " + appId + "\"}");
        // 54 x 96 has the same 9:16 shape as the 1080 x 1920 screen.
        WritePicture(appId + "_Splash", 54, 96);
        WritePicture(appId + "_Banner", 1024, 150);
        WritePicture(appId + "_Icon", 32, 32);
    }

    // Runs the view's Init before returning it. Each call adds another view to the world and
    // points view at the newest, so Object, Window and IsOpen then refer to that one.
    CrossPromoAdsView& LoadView() {
        SceneObject* original = loader.LoadTemplate(VIEW_TEMPLATE);
        EXPECT_NE(original, nullptr);
        SceneObject& root = world->Instantiate(*original);
        view = root.GetComponentInChildren<CrossPromoAdsView>(true);
        view->Init();
        return *view;
    }
    // The path starts below the view's own object, as in "Reward/Install". LoadView must have run,
    // since view is null until then.
    SceneObject& Object(const std::string& path) {
        SceneObject* found = view->GetSceneObject().FindChild(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    CrossPromoAdsWindow& Window(const std::string& name) { return *Object(name).GetComponent<CrossPromoAdsWindow>(); }
    // An object counts as open only if its parents are active too.
    bool IsOpen(const std::string& name) { return Object(name).IsActiveInHierarchy(); }
    Image& ImageAt(const std::string& path) { return *Object(path).GetComponent<Image>(); }
    float CloseScale(const std::string& window) { return Object(window + "/Close").GetTransform().LocalScale().x; }
    // Rounds up to whole frames: 0.12 seconds at 0.05 gives steps at 0, 0.05 and 0.10, so 0.15
    // seconds pass. The 1e-9 keeps a rounding error in the sum from adding a frame. frame must be
    // above zero, or the loop never ends.
    void StepSeconds(double seconds, double frame = 0.05) {
        for (double done = 0.0; done < seconds - 1e-9; done += frame) {
            world->Step(frame);
        }
    }

    dressup_test::TempDir folder;
    Screen screen;
    ScreenDrawables drawables;
    Input input;
    TextRasterizer rasterizer;
    RecordingAdsService ads;
    EditableConfigProvider provider;
    UrlOpener opener{UrlOpener::Settings{UrlOpener::Mode::Record, UrlOpener::DEFAULT_PROGRAM}};
    AnsweredParentalGate gate;
    LocalizationManager localization;
    std::string locale = "en_US";
    // Runs in place as an initializer so that the folders exist before Resources receives the
    // root.
    std::unique_ptr<Resources> resources = [this] {
        std::filesystem::create_directories(Root() / "AppConfig" / "BackFill");
        std::filesystem::create_directories(Root() / "Prefabs");
        return std::make_unique<Resources>(Root());
    }();
    std::unique_ptr<World> world = World::CreateManual();
    DiContainer container{*world};
    ComponentTypeRegistry types;
    SceneFileLoader loader{*world, *resources, types};
    // Not owned: the component belongs to the world.
    CrossPromoAdsView* view = nullptr;
};

}  // namespace houseads_test
