/*
 * Checks the two adapters that offer house ads through the common ads interface. Without a view
 * they must still answer each request; over a loaded view they pass requests on and read their
 * state back from its windows. Readiness gets the most attention: it depends on the kinds given to
 * Init and on whether the view has an app it can promote at that moment. The view is passed as a
 * plain pointer, so it has to live as long as the adapter is used.
 */
#include <gtest/gtest.h>

#include "ads/core/AdsService.h"
#include "ads/houseads/BackFillImplementation.h"
#include "ads/houseads/CrossPromoImplementation.h"
#include "tests/ads/houseads/HouseAdsFixture.h"
#include "tests/support/LogCapture.h"

namespace houseads_test {
namespace implementation_test {

TEST(HouseAdsImplementation, IdentitiesAndNeitherIsARealAd) {
    BackFillImplementation backFill(nullptr);
    CrossPromoImplementation crossPromo(nullptr);
    EXPECT_EQ(backFill.ImplId(), "BackFill");
    EXPECT_EQ(backFill.Description(), "");
    EXPECT_EQ(backFill.PriorityId(), "backfill");
    EXPECT_EQ(crossPromo.ImplId(), "CrossPromo");
    EXPECT_EQ(crossPromo.Description(), "Not supported");
    EXPECT_EQ(crossPromo.PriorityId(), "crosspromo");
    EXPECT_FALSE(AdsService::IsRealAd(backFill));
    EXPECT_FALSE(AdsService::IsRealAd(crossPromo));
}

// Init with Reward doesn't make it ready when there is no view. The rewarded interstitial was not
// even started, yet its caller is answered too, so nobody is left waiting for a callback.
TEST(HouseAdsImplementation, WithoutAViewNothingIsReadyAndEveryRequestReportsAtOnce) {
    BackFillImplementation backFill(nullptr);
    backFill.Init({AdsType::Banner, AdsType::Interstitial, AdsType::Reward});
    EXPECT_FALSE(backFill.IsReadyForShow(AdsType::Reward));
    std::vector<bool> rewards;
    int interstitials = 0;
    backFill.ShowReward([&rewards](bool rewarded) { rewards.push_back(rewarded); });
    backFill.ShowRewardedInterstitial([&rewards](bool rewarded) { rewards.push_back(rewarded); });
    backFill.ShowInterstitial([&interstitials] { ++interstitials; });
    // A missing callback must be tolerated; rewards still holds just the two answers from above.
    backFill.ShowReward(nullptr);
    backFill.ShowBanner();
    EXPECT_EQ(rewards, (std::vector<bool>{false, false}));
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(backFill.GetBannerSize(), BannerSize{});
    EXPECT_FALSE(backFill.IsExecutionNow(AdsType::Banner));
}

class HouseAdsImplementationOverView : public HouseAdsFixture {
protected:
    // Runs after the base constructor but before any LoadView, so the bridge, which is made on
    // first use, picks up pt_BR.
    HouseAdsImplementationOverView() {
        WriteCompleteApp("com.test.alpha");
        Promote({"com.test.alpha"});
        locale = "pt_BR";
    }
};

TEST_F(HouseAdsImplementationOverView, NothingToPromoteInThisStoreMeansNotReady) {
    // With no app to promote a house ad could only refuse; not being ready lets a locked item
    // fall back to its timed unlock instead.
    for (std::vector<std::string> promoted : {std::vector<std::string>{}, std::vector<std::string>{"com.test.alpha"}}) {
        bool expected = !promoted.empty();
        // Set before the view is loaded, so each pass gets a fresh view and adapter for its own
        // list: first an empty one, then one with a single app.
        Promote(promoted);
        CrossPromoAdsView& houseAds = LoadView();
        BackFillImplementation backFill(&houseAds);
        backFill.Init({AdsType::Interstitial, AdsType::Reward});
        EXPECT_EQ(backFill.IsReadyForShow(AdsType::Reward), expected) << promoted.size();
        EXPECT_EQ(backFill.IsReadyForShow(AdsType::Interstitial), expected) << promoted.size();
    }
    // Replaces the Google Play list left by the loop, so the target store has no entry although an
    // app is promoted elsewhere.
    Promote({"com.test.alpha"}, StoreId::STORE_AMAZON);
    CrossPromoAdsView& houseAds = LoadView();
    BackFillImplementation backFill(&houseAds);
    backFill.Init({AdsType::Reward});
    EXPECT_FALSE(backFill.IsReadyForShow(AdsType::Reward)) << "another store's list and no DEFAULT";
}

TEST_F(HouseAdsImplementationOverView, ReadyExactlyForTheKindsItWasStartedWith) {
    CrossPromoAdsView& houseAds = LoadView();
    BackFillImplementation backFill(&houseAds);
    CrossPromoImplementation crossPromo(&houseAds);
    for (IAdsImplementation* implementation : std::vector<IAdsImplementation*>{&backFill, &crossPromo}) {
        // Before Init no kind is started, so even a view that could show a banner reports not
        // ready.
        EXPECT_FALSE(implementation->IsReadyForShow(AdsType::Banner)) << implementation->ImplId();
        implementation->Init({AdsType::Banner, AdsType::Interstitial, AdsType::Reward});
        for (AdsType kind : {AdsType::Banner, AdsType::Interstitial, AdsType::Reward}) {
            EXPECT_TRUE(implementation->IsReadyForShow(kind)) << implementation->ImplId() << " " << EnumName(kind);
        }
        // The view does have a window for RewardedInterstitial and an app to show in it. It is
        // refused because it was not in the list given to Init.
        for (AdsType kind : {AdsType::RewardedInterstitial, AdsType::AppOpen, AdsType::Unknown}) {
            EXPECT_FALSE(implementation->IsReadyForShow(kind)) << implementation->ImplId() << " " << EnumName(kind);
        }
        // The pause is ignored: the getter still says false after the setter was given true.
        implementation->SetAppOpen_IsPaused(true);
        EXPECT_FALSE(implementation->AppOpen_IsPaused());
    }
}

TEST_F(HouseAdsImplementationOverView, ForwardsEveryRequestToTheViewAndAnswersFromItsWindows) {
    CrossPromoAdsView& houseAds = LoadView();
    // Resolving the bridge here creates it with the locale set in the constructor, which is where
    // the logged pt-BR comes from.
    BackFillImplementation backFill(&houseAds, &container.Resolve<AndroidBridge>());
    LogCapture log;
    // LoadView has already run the view's Init once. Painting the button red afterwards means the
    // green found below can only come from a second run, started by the adapter's Init.
    ImageAt("Reward/Install").SetColor(Color::Red());
    backFill.Init({AdsType::Banner, AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial});
    EXPECT_EQ(log.Count("CrossPromo lang - pt-BR"), 1u);
    EXPECT_EQ(ImageAt("Reward/Install").GetColor(), (Color{0.0f, 1.0f, 0.0f, 1.0f}));  // the view's Init ran

    std::vector<bool> rewards;
    backFill.ShowReward([&rewards](bool rewarded) { rewards.push_back(rewarded); });
    EXPECT_TRUE(backFill.IsExecutionNow(AdsType::Reward));
    EXPECT_FALSE(backFill.IsExecutionNow(AdsType::Interstitial));
    // Closing a rewarded window reports true and skipping it, as below, reports false. Both
    // answers arrive within the call, without stepping the world.
    Window("Reward").Close();
    EXPECT_FALSE(backFill.IsExecutionNow(AdsType::Reward));
    EXPECT_EQ(rewards, std::vector<bool>{true});

    backFill.ShowRewardedInterstitial([&rewards](bool rewarded) { rewards.push_back(rewarded); });
    Window("RewardedInterstitial").Skip();
    EXPECT_EQ(rewards, (std::vector<bool>{true, false}));

    int interstitials = 0;
    backFill.ShowInterstitial([&interstitials] { ++interstitials; });
    Window("Interstitial").Close();
    EXPECT_EQ(interstitials, 1);

    // The size is zero until the banner is shown and again once it is hidden, so it describes a
    // visible banner, not a planned one.
    EXPECT_EQ(backFill.GetBannerSize(), BannerSize{});
    backFill.ShowBanner();
    EXPECT_TRUE(backFill.IsExecutionNow(AdsType::Banner));
    EXPECT_EQ(backFill.GetBannerSize(), (BannerSize{1080.0f, 160.0f}));
    backFill.HideBanner();
    EXPECT_FALSE(backFill.IsExecutionNow(AdsType::Banner));
    EXPECT_EQ(backFill.GetBannerSize(), BannerSize{});
    backFill.Dispose();
}

// A house ad that could not open is not ready, so the service looks elsewhere and a locked item's
// wait takes its no-ad path instead of showing nothing.
TEST_F(HouseAdsFixture, NotReadyWhileTheViewHasNothingToPromote) {
    // Nothing is promoted before this, so the view loads without error and its windows have no app
    // to show.
    CrossPromoAdsView& houseAds = LoadView();
    BackFillImplementation backFill(&houseAds);
    backFill.Init({AdsType::Banner, AdsType::Interstitial, AdsType::Reward});
    LogCapture log;
    // Readiness is polled often, so repeated questions must not fill the log: three rounds over
    // two kinds ask six times but leave two warnings.
    for (int poll = 0; poll < 3; ++poll) {
        EXPECT_FALSE(backFill.IsReadyForShow(AdsType::Reward));
        EXPECT_FALSE(backFill.IsReadyForShow(AdsType::Banner));
    }
    EXPECT_EQ(log.Warnings().size(), 2u);  // once for the reward window, once for the bottom banner
    EXPECT_TRUE(log.Errors().empty());

    // Changes the configuration under a view that is already loaded; the next question has to use
    // the new list. The app's file doesn't exist yet, which is logged as an error, not a warning.
    Promote({"com.test.absent"});
    EXPECT_FALSE(backFill.IsReadyForShow(AdsType::Interstitial));
    EXPECT_EQ(log.Errors().size(), 1u);
    // Same view and same adapter: the earlier failure must not be remembered, or the app would
    // stay unavailable after its files appear.
    WriteCompleteApp("com.test.absent");
    EXPECT_TRUE(backFill.IsReadyForShow(AdsType::Interstitial));  // a later poll sees the fixed file
    EXPECT_FALSE(IsOpen("Interstitial"));                         // asking never opens anything
}

}  // namespace implementation_test
}  // namespace houseads_test
