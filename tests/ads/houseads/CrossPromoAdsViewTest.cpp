/*
 * Checks the view that opens and closes the house-ad windows and passes their outcome to the
 * caller. Each test loads the view, opens windows through its Show methods, ends them by a method
 * or a button click, and then compares the callback results with the calls made to the ads object.
 * Full-screen ads pause the banner while they are up and resume it when they end, so the pause
 * count has to return to zero. The last two tests cover the install-button colour per store and
 * the placeholder overlay.
 */
#include "ads/houseads/CrossPromoAdsView.h"

#include <gtest/gtest.h>

#include "ads/houseads/CrossPromoAdsWindowFullScreen.h"
#include "tests/ads/houseads/HouseAdsFixture.h"
#include "tests/support/LogCapture.h"

namespace houseads_test {
namespace view_test {

class CrossPromoAdsViewTest : public HouseAdsFixture {
protected:
    // The app's files and the promotion list are written before any test body calls LoadView, so
    // they are in place when a window opens.
    CrossPromoAdsViewTest() {
        WriteCompleteApp("com.test.alpha");
        Promote({"com.test.alpha"});
    }
};

TEST_F(CrossPromoAdsViewTest, ShowBannerOpensOnlyBottomBannersHideClosesEveryBannerAndSizeIsTheFirstActive) {
    CrossPromoAdsView& houseAds = LoadView();
    // With no banner open the size is the default one, not that of a closed window.
    EXPECT_EQ(houseAds.GetBannerSize(), BannerSize{});

    houseAds.ShowBanner();
    EXPECT_TRUE(IsOpen("Banner_Bottom"));
    EXPECT_FALSE(IsOpen("Banner_Top"));
    // 80 canvas units at two pixels a unit, across the whole 1080-pixel screen.
    EXPECT_EQ(houseAds.GetBannerSize(), (BannerSize{1080.0f, 160.0f}));
    EXPECT_TRUE(houseAds.IsWindowActive(AdsType::Banner));

    // Opened directly, because ShowBanner leaves the top banner closed. HideBanner must therefore
    // also close a banner that ShowBanner did not open.
    Window("Banner_Top").Show();
    houseAds.HideBanner();
    EXPECT_FALSE(IsOpen("Banner_Bottom"));
    EXPECT_FALSE(IsOpen("Banner_Top"));
    EXPECT_EQ(houseAds.GetBannerSize(), BannerSize{});
    EXPECT_TRUE(ads.calls.empty());  // banners themselves never pause banners
}

TEST_F(CrossPromoAdsViewTest, RewardCloseReportsTrueSkipReportsFalseAndBannersResumeEachTime) {
    CrossPromoAdsView& houseAds = LoadView();
    std::vector<bool> results;
    houseAds.ShowReward([&results](bool rewarded) { results.push_back(rewarded); });
    EXPECT_TRUE(IsOpen("Reward"));
    EXPECT_TRUE(houseAds.IsWindowActive(AdsType::Reward));
    // This is a balance of pauses and resumes: 1 while the ad is up and 0 again after it. The
    // calls list further down checks their order as well.
    EXPECT_EQ(ads.pausedBanner, 1);
    EXPECT_TRUE(results.empty());

    Window("Reward").Close();
    EXPECT_FALSE(IsOpen("Reward"));
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(ads.pausedBanner, 0);

    houseAds.ShowReward([&results](bool rewarded) { results.push_back(rewarded); });
    Window("Reward").Skip();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"Pause Banner", "Resume Banner", "Pause Banner", "Resume Banner"}));

    // A window that is not up ignores a second close: the caller hears of each ad once.
    Window("Reward").Close();
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(ads.pausedBanner, 0);
}

TEST_F(CrossPromoAdsViewTest, EachFullScreenKindOpensItsOwnWindowAndReportsItsOwnWay) {
    CrossPromoAdsView& houseAds = LoadView();
    int interstitials = 0;
    std::vector<bool> rewardedInterstitials;
    houseAds.ShowInterstitial([&interstitials] { ++interstitials; });
    EXPECT_TRUE(IsOpen("Interstitial"));
    EXPECT_FALSE(IsOpen("Reward"));
    Window("Interstitial").Skip();
    EXPECT_EQ(interstitials, 1);  // an interstitial ends the same way whichever button closed it

    houseAds.ShowRewardedInterstitial([&rewardedInterstitials](bool rewarded) { rewardedInterstitials.push_back(rewarded); });
    EXPECT_TRUE(houseAds.IsWindowActive(AdsType::RewardedInterstitial));
    EXPECT_FALSE(houseAds.IsWindowActive(AdsType::Interstitial));
    Window("RewardedInterstitial").Close();
    EXPECT_EQ(rewardedInterstitials, std::vector<bool>{true});
    EXPECT_EQ(ads.pausedBanner, 0);

    bool appOpenCalled = false;
    // Only the callback is checked: it must not have run by the time the call returns.
    houseAds.ShowAppOpen([&appOpenCalled] { appOpenCalled = true; });
    EXPECT_FALSE(appOpenCalled);
}

TEST_F(CrossPromoAdsViewTest, ButtonsOfTheWindowReachCloseSkipAndTheLink) {
    CrossPromoAdsView& houseAds = LoadView();
    std::vector<bool> results;
    houseAds.ShowReward([&results](bool rewarded) { results.push_back(rewarded); });
    // The click goes through the button of the scene, so the test covers the wiring between button
    // and window as well as the method behind it.
    Object("Reward/Install").GetComponent<Button>()->OnPointerClick(PointerEventData{});
    EXPECT_EQ(gate.requests, 1);  // the store page opens only through the parental gate
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{"market://details?id=com.test.alpha"});
    EXPECT_TRUE(IsOpen("Reward"));  // the store page opens beside the ad, which stays
    Object("Reward/Skip").GetComponent<Button>()->OnPointerClick(PointerEventData{});
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(CrossPromoAdsViewTest, InstallButtonsTakeTheStoreColourAndAStoreWithoutOneIsLoggedOnce) {
    CrossPromoAdsView& houseAds = LoadView();
    // The colour is already on the button although no window has been opened: loading the view is
    // enough.
    EXPECT_EQ(ImageAt("Interstitial/Install").GetColor(), (Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(houseAds.BtnColor(), (Color{0.0f, 1.0f, 0.0f, 1.0f}));

    TargetStore::ScopedOverride store(StoreId::STORE_HUAWEI);
    LogCapture log;
    // Loading has already painted the button green, so red is set here to reveal whether Init
    // paints it again when the store has no colour.
    ImageAt("Interstitial/Install").SetColor(Color::Red());
    houseAds.Init();
    // The second Init must add nothing to the log: the list below holds exactly one error for the
    // two calls.
    houseAds.Init();
    EXPECT_EQ(houseAds.BtnColor(), std::nullopt);
    EXPECT_EQ(ImageAt("Interstitial/Install").GetColor(), Color::Red());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"CrossPromo - the view has no install-button colour for "
                                                     "STORE_HUAWEI; the buttons keep the colour of the scene"});
}

TEST_F(CrossPromoAdsViewTest, PlaceholderOverlayFadesInOverAFifthOfASecondAndHidesAtOnce) {
    CrossPromoAdsView& houseAds = LoadView();
    // With the game's time stopped, the fade can advance only on unscaled time.
    world->GetTime().SetTimeScale(0.0f);
    // The operation is called by its name, so renaming it breaks such callers without a compile
    // error.
    EXPECT_TRUE(houseAds.InvokeOperation("EnableDummy", nullptr));
    EXPECT_TRUE(IsOpen("Dummy"));
    EXPECT_EQ(ImageAt("Dummy").GetColor().a, 0.0f);
    StepSeconds(0.1);
    // Half of the 0.2 s fade gives half of the final alpha, 0.25 of 0.5. The tolerance leaves room
    // for the length of a frame.
    EXPECT_NEAR(ImageAt("Dummy").GetColor().a, 0.25f, 0.03f);
    // Now 0.3 s have passed, more than the fade takes, and the alpha has to stay at its end value.
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(ImageAt("Dummy").GetColor().a, 0.5f);
    houseAds.DisableDummy();
    EXPECT_FALSE(IsOpen("Dummy"));
    // The alpha returns to zero together with the close, so no half-faded colour is left on the
    // overlay.
    EXPECT_EQ(ImageAt("Dummy").GetColor().a, 0.0f);
}

}  // namespace view_test
}  // namespace houseads_test
