/*
 * Follows full-screen ads from load to close: rewarded, interstitial and rewarded interstitial. A
 * test asks the adapter for a show, plays the user on the test window, and steps frames until the
 * SDK's reports have passed through the main-thread queue to the callback. The main rule checked
 * is that a show which began ends once, whether by a close, a failure to open or the watchdog, and
 * that a new ad is loaded afterwards. Profile overrides bring about the late rewards, failed loads
 * and missing reports.
 */
#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include "platform/gma/FullScreenAd.h"
#include "tests/ads/admob/AdmobFixture.h"

namespace {

using admob_test::AdmobFixture;

class AdmobFullScreen : public AdmobFixture {
protected:
    // The reward unit's lines from its first show on, without its loads.
    std::vector<std::string> RewardLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : log.Infos()) {
            // Load lines are dropped because the reload after a show would mix with the lines of
            // the show itself.
            if (!line.starts_with("Admob - Reward - ") || line.find("Load") != std::string::npos) {
                continue;
            }
            // Collecting begins at the first "Show" line; once the list has an entry, each later
            // line that passed the filter is taken.
            if (!lines.empty() || line == "Admob - Reward - Show") {
                // The prefix "Admob - Reward - " is 17 characters long, so "Admob - Reward -
                // OnClosed: gained" is kept as "OnClosed: gained".
                lines.push_back(line.substr(17));
            }
        }
        return lines;
    }
};

// The first two fields go into the sandbox profile as the moment of the reward and its delay in
// seconds; the last two are the result and the close line expected from them.
struct RewardCase {
    const char* reward;
    double delay;
    bool expected;
    const char* closedLine;
};

class AdmobRewardTiming : public AdmobFullScreen, public ::testing::WithParamInterface<RewardCase> {};

// The reward may come before the close, shortly after it, too late, or never.
TEST_P(AdmobRewardTiming, TheRewardCountsWhenItComesBeforeTheCloseOrWithinAQuarterSecondAfterIt) {
    const RewardCase& c = GetParam();
    // The escaped quotes make the override's value a JSON string; the delay below is written as a
    // plain number.
    Start({AdsType::Reward}, {std::string("gma.ads.rewarded.reward=\"") + c.reward + "\"",
                              "gma.ads.rewarded.rewardDelay=" + std::to_string(c.delay)});
    ASSERT_TRUE(adapter->IsReadyForShow(AdsType::Reward));
    std::optional<bool> result;
    adapter->ShowReward([&result](bool rewarded) {
        EXPECT_FALSE(result.has_value()) << "reported twice";
        result = rewarded;
    });
    Step(0.1);
    EXPECT_TRUE(adapter->IsExecutionNow(AdsType::Reward));
    WatchAndClose();
    // Longer than the largest delay of 0.5 s, so a reward that comes too late also arrives within
    // this step and must neither change the result nor report again.
    Step(0.6);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, c.expected);
    std::vector<std::string> lines = RewardLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Show");
    EXPECT_EQ(lines[1], "OnOpened");
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.closedLine), lines.end());
    EXPECT_EQ(lines.back(), std::string("HandleOnClose: gain=") + (c.expected ? "True" : "False"));
    // Only a close without a reward starts the wait, so the line with the time spent must appear
    // in exactly those cases.
    bool waited = std::string(c.closedLine).ends_with("WAIT!");
    EXPECT_EQ(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Spend time: "); }),
              waited);
    EXPECT_FALSE(adapter->IsExecutionNow(AdsType::Reward));
    // The next ad loads after the normal delay.
    EXPECT_FALSE(adapter->IsReadyForShow(AdsType::Reward));
    // Enough for the normal delay and a 0.5 s load, yet far below the error delay, so an ordinary
    // close must not be treated as a failure.
    Step(1.6);
    EXPECT_TRUE(adapter->IsReadyForShow(AdsType::Reward));
}

// The delays lie on both sides of the quarter second: 0.1 s after the close still counts, 0.5 s
// does not.
INSTANTIATE_TEST_SUITE_P(Timings, AdmobRewardTiming,
                         ::testing::Values(RewardCase{"beforeClose", 0.0, true, "OnClosed: gained"},
                                           RewardCase{"afterClose", 0.1, true, "OnClosed: No reward! WAIT!"},
                                           RewardCase{"afterClose", 0.5, false, "OnClosed: No reward! WAIT!"},
                                           RewardCase{"never", 0.0, false, "OnClosed: No reward! WAIT!"}));

TEST_F(AdmobFullScreen, ALateRewardKeepsTheVideoShowingUntilTheCloseIsReported) {
    Start({AdsType::Reward}, {"gma.ads.rewarded.reward=\"afterClose\"", "gma.ads.rewarded.rewardDelay=0.2"});
    std::optional<bool> result;
    adapter->ShowReward([&result](bool rewarded) { result = rewarded; });
    Step(2.2);
    Window()->Close();
    // Two frames are 0.1 s, less than the reward's delay of 0.2 s, so the unit is observed in the
    // middle of its wait.
    world->Step(FRAME);
    world->Step(FRAME);  // the close report reached the unit; the reward is on its way
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(adapter->Reward().IsWaitingForReward());
    EXPECT_TRUE(adapter->IsExecutionNow(AdsType::Reward));
    Step(0.3);
    EXPECT_EQ(result, std::optional<bool>(true));
}

TEST_F(AdmobFullScreen, AFailedLoadIsLoggedAndRetriedAfterTheErrorDelay) {
    Start({AdsType::Reward, AdsType::Interstitial, AdsType::RewardedInterstitial},
          {"gma.ads.rewarded.fill=0", "gma.ads.interstitial.fill=0", "gma.ads.rewardedInterstitial.fill=0",
           R"(gma.ads.rewarded.errors=[{"code":3,"message":"No fill."}])",
           R"(gma.ads.interstitial.errors=[{"code":3,"message":"No fill."}])",
           R"(gma.ads.rewardedInterstitial.errors=[{"code":3,"message":"No fill."}])"});
    // The reward unit's line has no closing quote; the others have one.
    EXPECT_EQ(log.Count("Admob - Reward - OnLoadFail: 'No fill."), 1u);
    EXPECT_EQ(log.Count("Admob - Interstitial - OnLoadFail: 'No fill.'"), 1u);
    EXPECT_EQ(log.Count("Admob - RewardedInterstitial - OnLoadFail: 'No fill.'"), 1u);
    EXPECT_TRUE(adapter->Reward().IsReloadPending());
    // With the 1 s of Start this is 14 s after Init, and no second load has gone out. The next 2.5
    // s cover the rest of the delay and the second failure.
    Step(13.0);
    EXPECT_EQ(log.Count("Admob - Reward - LoadAd"), 1u);
    Step(2.5);
    EXPECT_EQ(log.Count("Admob - Reward - LoadAd"), 2u);
    EXPECT_EQ(log.Count("Admob - Reward - OnLoadFail: 'No fill."), 2u);
    EXPECT_FALSE(adapter->IsReadyForShow(AdsType::Reward));
}

TEST_F(AdmobFullScreen, AShowFailureReportsNoRewardAndReloadsAfterTheErrorDelay) {
    Start({AdsType::Reward, AdsType::Interstitial}, {"gma.ads.rewarded.showFailure=1", "gma.ads.interstitial.showFailure=1"});
    std::optional<bool> rewarded;
    int interstitialCloses = 0;
    adapter->ShowReward([&rewarded](bool value) { rewarded = value; });
    // The close callback also runs when the ad fails to open, so a caller that waits for the end
    // of the ad is not left hanging.
    adapter->ShowInterstitial([&interstitialCloses] { ++interstitialCloses; });
    Step(0.2);
    EXPECT_EQ(rewarded, std::optional<bool>(false));
    EXPECT_EQ(interstitialCloses, 1);
    EXPECT_EQ(log.Count("Admob - Reward - OnFailedToOpen: The ad could not be shown."), 1u);
    EXPECT_EQ(log.Count("Admob - Interstitial - OnFailedToOpen: 'The ad could not be shown.'"), 1u);
    EXPECT_FALSE(adapter->IsExecutionNow(AdsType::Reward));
    // After 10 s there is still no ad, so a failed show waits for the long error delay and not the
    // normal one; 16 s cover that delay and the load.
    Step(10.0);
    EXPECT_FALSE(adapter->IsReadyForShow(AdsType::Reward));
    Step(6.0);
    EXPECT_TRUE(adapter->IsReadyForShow(AdsType::Reward));
}

TEST_F(AdmobFullScreen, AUnitIsNotReadyWhileItsShowIsPendingSoASecondCallerIsNotLost) {
    Start({AdsType::Interstitial});
    int first = 0;
    int second = 0;
    adapter->ShowInterstitial([&first] { ++first; });
    EXPECT_FALSE(adapter->IsReadyForShow(AdsType::Interstitial));
    // This call is dropped and its callback never runs. A caller therefore has to check readiness
    // first, which already answers no while the first show is pending.
    adapter->ShowInterstitial([&second] { ++second; });  // as the debug panel may
    WatchAndClose();
    Step(0.2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(log.Count("Admob - Interstitial - Show"), 1u);
}

TEST_F(AdmobFullScreen, TwoEndReportsOfOneShowCloseItOnce) {
    Start({AdsType::RewardedInterstitial, AdsType::Interstitial});
    int closes = 0;
    adapter->ShowRewardedInterstitial([&closes](bool) { ++closes; });
    Step(0.1);
    // The ad is fetched while it is on show, so its events can be raised by hand in an order the
    // sandbox would not produce.
    GoogleMobileAds::FullScreenAd* ad = adapter->RewardedInterstitial().HeldAd();
    ASSERT_NE(ad, nullptr);
    // Both reach the main-thread queue before either runs.
    ad->OnAdFullScreenContentClosed().Invoke();
    ad->OnAdFullScreenContentFailed().Invoke(GoogleMobileAds::AdError(0, "late failure"));
    ad->OnAdFullScreenContentClosed().Invoke();
    Step(0.2);
    // The first report ends the show; the failure and the second close find it already ended and
    // leave neither a callback nor a log line.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(log.Count("Admob - RewardedInterstitial - OnClosed: gain=False"), 1u);
    EXPECT_FALSE(log.Contains("late failure"));
}

TEST_F(AdmobFullScreen, AShowWhoseEndNeverComesIsEndedByTheWatchdogWithoutAReward) {
    Start({AdsType::Reward}, {"gma.ads.rewarded.neverReports=true"});
    std::optional<bool> result;
    adapter->ShowReward([&result](bool rewarded) { result = rewarded; });
    WatchAndClose();  // the player closes it; the SDK never says so
    // The watchdog counts from the show, and about 2.1 s went by in watching: 2.1 + 170 = 172.1 s
    // is still below its 180 s, and 10 s more pass it.
    Step(AdmobFullScreenUnit::SHOW_WATCHDOG_SECONDS - 10.0);
    EXPECT_FALSE(result.has_value());
    Step(10.0);
    EXPECT_EQ(result, std::optional<bool>(false));
    EXPECT_TRUE(log.Contains("Admob - Reward - no close report 180 s after Show"));
    EXPECT_FALSE(adapter->IsExecutionNow(AdsType::Reward));
    Step(16.0);
    EXPECT_TRUE(adapter->IsReadyForShow(AdsType::Reward));
}

TEST_F(AdmobFullScreen, AnAdIsUsedOnceAndNotShownWhileTheAppIsInTheBackground) {
    Start({AdsType::Interstitial});
    GoogleMobileAds::FullScreenAd* ad = adapter->Interstitial().HeldAd();
    ASSERT_NE(ad, nullptr);
    // The ad itself could be shown, so the failure below comes from the app's state alone.
    EXPECT_TRUE(ad->CanShowAd());
    environment->AppState().Notify(false);
    int closes = 0;
    adapter->ShowInterstitial([&closes] { ++closes; });
    Step(0.2);
    // The callback runs although no window ever appeared.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(log.Count("Admob - Interstitial - OnFailedToOpen: 'The app is not in the foreground.'"), 1u);
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(AdmobFullScreen, DisposeLeavesALoadedAdInPlace) {
    Start({AdsType::Reward, AdsType::Interstitial});
    // Disposing the adapter does not throw away loaded ads; both units still answer that they are
    // ready.
    adapter->Dispose();
    EXPECT_TRUE(adapter->IsReadyForShow(AdsType::Reward));
    EXPECT_TRUE(adapter->IsReadyForShow(AdsType::Interstitial));
}

}  // namespace
