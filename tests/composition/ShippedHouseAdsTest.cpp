/*
 * Starts the shipped game in the test's own process and checks its house ads, from the service
 * that offers them down to the pictures and configuration of each promoted app. SetUp starts the
 * app and steps a few frames; the tests then act through the ads service or directly on the view,
 * and look at scene objects by path. Time moves only when a test steps the world, so countdowns
 * are exact and need no real waiting. The log is captured along the way, and several tests end by
 * requiring it to be free of errors.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/core/AdsService.h"
#include "ads/houseads/CrossPromoAdsView.h"
#include "ads/houseads/CrossPromoAdsWindowFullScreen.h"
#include "app/core/AppConfigReader.h"
#include "app/core/IAppConfigProvider.h"
#include "composition/GameApp.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/PngCodec.h"
#include "platform/engine/services/Resources.h"
#include "tests/composition/HeadlessOptions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace shipped_houseads_test {

// The game as shipped, headless on the manual clock, with no network: house ads are all there is.
class ShippedHouseAds : public ::testing::Test {
protected:
    // Starting the app belongs here and not in a constructor, because ASSERT macros return from
    // the function and can't be used in one.
    void SetUp() override {
        LaunchOptions options = HeadlessOptions(data.Path());
        options.lang = "en_US";
        app = std::make_unique<GameApp>(options);
        ASSERT_TRUE(app->Start()) << (log.Errors().empty() ? "" : log.Errors().front());
        // The service belongs to the app's container, so this pointer is good only as long as the
        // app lives.
        ads = &app->Container().Resolve<AdsService>();
        Step(3);
    }
    void Step(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            app->GetWorld().Step(1.0 / 60.0);
        }
    }
    // Tenths of a second: drawing every frame headless is what a long wait costs.
    void StepSeconds(double seconds) {
        // Adding 0.5 before the cut to int rounds to the nearest frame: 9.8 seconds becomes 98.5
        // and then 98 steps, even if the product falls slightly below 98.
        for (int frame = 0; frame < static_cast<int>(seconds * 10.0 + 0.5); ++frame) {
            app->GetWorld().Step(0.1);
        }
    }
    // Paths start below the ads view, so "Reward/Close" is looked up as
    // "CrossPromoAdsView/Reward/Close" under the AdsService object.
    SceneObject& Object(const std::string& path) {
        SceneObject* found = app->GetWorld().Find("AdsService")->FindChild("CrossPromoAdsView/" + path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // The state in the hierarchy counts, so a window under an inactive parent is not open.
    bool IsOpen(const std::string& path) { return Object(path).IsActiveInHierarchy(); }
    float CloseScale(const std::string& window) { return Object(window + "/Close").GetTransform().LocalScale().x; }

    TempDir data;
    LogCapture log;
    // Members are destroyed in reverse order, so the app goes before the log capture and the data
    // folder declared above it.
    std::unique_ptr<GameApp> app;
    AdsService* ads = nullptr;
};

TEST_F(ShippedHouseAds, TheGooglePlaySetEndsWithTheBackFillWhichIsInUseFromTheStart) {
    ASSERT_FALSE(ads->Implementations().empty());
    EXPECT_EQ(ads->Implementations().back()->ImplId(), "BackFill");
    ASSERT_FALSE(ads->UsedImplementations().empty());
    EXPECT_EQ(ads->UsedImplementations().back()->ImplId(), "BackFill");
    // With no network there is no real ad, yet a reward is ready: the difference between these two
    // answers is the house ad.
    EXPECT_TRUE(ads->IsReadyForShow(AdsType::Reward));
    EXPECT_FALSE(ads->IsReadyForShow_RealAd(AdsType::Reward));
    EXPECT_FALSE(ads->IsReadyForShow(AdsType::RewardedInterstitial));  // the game never asks for it
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(ShippedHouseAds, TheHouseBannerShowsAtTheBottomFromTheStartAndReportsItsHeight) {
    EXPECT_TRUE(ads->IsBannerShowed());
    EXPECT_TRUE(IsOpen("Banner_Bottom"));
    EXPECT_FALSE(IsOpen("Banner_Top"));
    // 80 canvas units on the default 540-pixel-wide headless screen, matched by width.
    EXPECT_EQ(ads->GetBannerSize(), (BannerSize{540.0f, 80.0f}));
    EXPECT_TRUE(Object("Banner_Bottom/Picture").GetComponent<Image>()->HasPicture());
}

TEST_F(ShippedHouseAds, ARewardThroughTheServiceHidesTheBannerSilencesTheGameAndPaysOnClose) {
    // Each call of the callback is recorded, so a reward paid early, twice or with false would
    // show in the list.
    std::vector<bool> results;
    ads->ShowReward([&results](bool rewarded) { results.push_back(rewarded); });
    EXPECT_TRUE(IsOpen("Reward"));
    EXPECT_FALSE(IsOpen("Banner_Bottom"));
    EXPECT_FALSE(ads->IsBannerShowed());
    EXPECT_TRUE(AudioListener::Pause());
    // A hidden banner reports an empty size, not the height it had before.
    EXPECT_EQ(ads->GetBannerSize(), BannerSize{});

    // The close button still has scale 0 after 9.8 seconds and full scale after 10.8, so it must
    // appear and finish growing between the two.
    StepSeconds(9.8);
    EXPECT_EQ(CloseScale("Reward"), 0.0f);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(CloseScale("Reward"), 1.0f);
    // Waiting the time out pays nothing yet; the reward comes with the click on Close below.
    ASSERT_TRUE(results.empty());
    Object("Reward/Close").GetComponent<Button>()->OnPointerClick(PointerEventData{});
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(IsOpen("Reward"));
    EXPECT_TRUE(IsOpen("Banner_Bottom"));
    EXPECT_TRUE(ads->IsBannerShowed());
    EXPECT_FALSE(AudioListener::Pause());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(ShippedHouseAds, EveryFullScreenWindowOfTheTemplateOpensWithItsPicturesNameAndBadge) {
    auto& view = *app->GetWorld().Find("AdsService")->GetComponentInChildren<CrossPromoAdsView>(true);
    // The windows are opened on the view itself, without the service and with no callback, and all
    // three stay open together while the loop looks at them.
    view.ShowInterstitial(nullptr);
    view.ShowReward(nullptr);
    view.ShowRewardedInterstitial(nullptr);
    for (const char* window : {"Interstitial", "Reward", "RewardedInterstitial"}) {
        std::string name(window);
        ASSERT_TRUE(IsOpen(name)) << name;
        EXPECT_TRUE(Object(name + "/Splash").GetComponent<Image>()->HasPicture()) << name;
        EXPECT_TRUE(Object(name + "/Card/Icon").GetComponent<Image>()->HasPicture()) << name;
        // This text is what stands in for a missing translation, so any other name passes.
        EXPECT_NE(Object(name + "/Card/AppName").GetComponent<Text>()->GetText(), "Can't localize AppName") << name;
        EXPECT_EQ(Object(name + "/Card/Install/Label").GetComponent<Text>()->GetText(), "Install") << name;
        EXPECT_EQ(Object(name + "/AdBadge/Label").GetComponent<Text>()->GetText(), "Ad") << name;
        // The components are compared as fractions of 255: 0x34 is 52, which gives about 0.204.
        EXPECT_EQ(Object(name + "/Card/Install/Pill").GetComponent<Image>()->GetColor(),
                  (Color{0x34 / 255.0f, 0xA8 / 255.0f, 0x53 / 255.0f, 1.0f}))
            << name;
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// Each promoted app the game lists is complete: its configuration with a Google Play link and a
// dozen languages, and its three pictures, the banner exactly 1024 x 150.
TEST_F(ShippedHouseAds, EveryPromotedAppOfTheGameIsComplete) {
    const Resources& resources = app->GetResources();
    const AppConfig& config = app->Container().Resolve<IAppConfigProvider>().AppConfig();
    ASSERT_TRUE(config.CrossPromoConfig && config.CrossPromoConfig->AvailableCrossPromos);
    // A set merges the lists of the stores, so an app promoted in several of them is checked once.
    std::set<std::string> appIds;
    for (const auto& [store, list] : *config.CrossPromoConfig->AvailableCrossPromos) {
        appIds.insert(list.begin(), list.end());
    }
    EXPECT_GE(appIds.size(), 3u);
    for (const std::string& appId : appIds) {
        // The configuration and the pictures share this prefix; the icon, for example, is found by
        // adding "_Icon".
        std::string path = "AppConfig/BackFill/" + appId;
        std::optional<std::string> text = resources.LoadText(path);
        ASSERT_TRUE(text) << path;
        AppConfig promoted = AppConfigReader::Parse(*text, path);
        // The id inside the file must agree with the id that led to it, which catches a
        // configuration copied from another app and left unchanged.
        EXPECT_EQ(promoted.AppId, appId);
        // The link is asserted first because at() throws for a missing key, which would end the
        // test without naming the app.
        ASSERT_TRUE(promoted.Links && promoted.Links->contains(StoreId::STORE_GOOGLEPLAY)) << appId;
        EXPECT_EQ(promoted.Links->at(StoreId::STORE_GOOGLEPLAY), "market://details?id=" + appId);
        ASSERT_TRUE(promoted.LocalizedAppName) << appId;
        EXPECT_GE(promoted.LocalizedAppName->size(), 12u) << appId;
        for (const char* kind : {"Splash", "Banner", "Icon"}) {
            auto bytes = resources.LoadBytes(path + "_" + kind);
            ASSERT_TRUE(bytes) << appId << " " << kind;
            int width = 0;
            int height = 0;
            std::string reason;
            // The size comes from the PNG header alone, so this proves the dimensions but not that
            // the rest of the picture decodes.
            ASSERT_TRUE(PngCodec::ReadHeader(*bytes, width, height, reason)) << appId << " " << kind << ": " << reason;
            // Turning the name into a std::string compares the characters; comparing the two
            // pointers would not.
            if (std::string(kind) == "Banner") {
                EXPECT_EQ(width, 1024) << appId;
                EXPECT_EQ(height, 150) << appId;
            }
        }
    }
}

}  // namespace shipped_houseads_test
