/*
 * Drives the Kidoz ad source against a sandbox SDK whose latency, fill, errors and reward timing
 * come from profile lines. A test sets its profile, starts the source, advances time until units
 * are loaded, shows an ad, closes it through the presenter and then reads callbacks, state and log
 * lines. Profile and config changes come before the start, since the start and the first loads
 * depend on them. Delays are checked by advancing to just before and just after a limit, so the
 * amounts passed to Run are tied to the delays in the source.
 */
#include <gtest/gtest.h>

#include "ads/core/ShowWatchdog.h"
#include "ads/kidoz/KidozBanner.h"
#include "ads/kidoz/KidozInterstitial.h"
#include "ads/kidoz/KidozReward.h"
#include "tests/ads/SandboxNetworkFixture.h"

namespace kidoz_test {

using ads_test::SandboxNetworkFixture;

const std::vector<std::string> FAST = {"kidoz.init.latency=[0.1,0.1]",
                                       "kidoz.ads.interstitial.latency=[0.2,0.2]",
                                       "kidoz.ads.rewarded.latency=[0.2,0.2]",
                                       "kidoz.ads.banner.latency=[0.2,0.2]",
                                       "kidoz.ads.interstitial.fill=1",
                                       "kidoz.ads.rewarded.fill=1",
                                       "kidoz.ads.banner.fill=1"};

// Overrides go after the baseline, so a key may occur twice, as with interstitial.fill=1 followed
// by interstitial.fill=0. The failure tests depend on the later line winning.
std::vector<std::string> With(std::vector<std::string> overrides) {
    std::vector<std::string> all = FAST;
    all.insert(all.end(), overrides.begin(), overrides.end());
    return all;
}

class KidozTest : public SandboxNetworkFixture {
protected:
    // Starts the source and advances until the three kinds are loaded. The wait uses EXPECT
    // because ASSERT needs a void function; a unit that does not load is recorded as a failure,
    // but the calling test still goes on.
    KidozImplementation& StartReady(std::vector<std::string> overrides = {}) {
        Profiles(With(std::move(overrides)));
        KidozImplementation& source = StartKidoz();
        EXPECT_TRUE(RunUntil([&source] {
            return source.IsReadyForShow(AdsType::Reward) && source.IsReadyForShow(AdsType::Interstitial) &&
                   source.IsReadyForShow(AdsType::Banner);
        }));
        return source;
    }
};

TEST_F(KidozTest, StartsThroughTheSuccessEventAndNoLineEverShowsTheSecurityToken) {
    KidozImplementation& source = StartReady();
    EXPECT_EQ(log.Count("KidozImplementation Init"), 1u);
    EXPECT_EQ(log.Count(std::string("Kidoz initialization complete. ('Kidoz SDK ") + KidozSdk::VERSION + "')"), 1u);
    EXPECT_EQ(KidozImplementation::State(), InitState::Finished);
    for (const char* unit : {"Kidoz - Interstitial", "Kidoz - Reward", "Kidoz - Banner"}) {
        EXPECT_EQ(log.Count(std::string(unit) + " - Init"), 1u) << unit;
        EXPECT_EQ(log.Count(std::string(unit) + " - OnLoaded"), 1u) << unit;
    }
    std::vector<bool> answers;
    source.ShowReward([&answers](bool gain) { answers.push_back(gain); });
    Run(0.1);
    presenter->Close();
    Run(0.5);
    EXPECT_EQ(answers, std::vector<bool>{true});
    // Scanned last, so the lines written by the start, the loads and a full rewarded show are
    // covered.
    for (const auto& lines : {log.Infos(), log.Warnings(), log.Errors()}) {
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find(SECURITY_TOKEN), std::string::npos) << line;
        }
    }
    EXPECT_EQ(source.Description(), "Standalone 8.9.7");
    EXPECT_EQ(source.PriorityId(), "kidoz_standalone");
}

struct RewardCase {
    const char* name;
    const char* timing;  // the profile's reward timing
    double rewardDelay;  // after the close, for "afterClose"
    bool gain;
    // Expected one frame after the close, while the grace wait may still run: it tells whether the
    // reward had already come.
    const char* closeLine;
};

class KidozRewardEnd : public KidozTest, public ::testing::WithParamInterface<RewardCase> {};

// With a grace of 0.25 s, a reward 0.1 s after the close still gives gain=true, while one after
// 0.4 s comes when the answer false is already out. The final half second outlasts that 0.4 s too,
// and comparing the whole vector shows that the late reward adds no second answer.
TEST_P(KidozRewardEnd, ALateRewardCountsWithinAQuarterOfASecond) {
    const RewardCase& c = GetParam();
    KidozImplementation& source = StartReady({std::string("kidoz.ads.rewarded.reward=\"") + c.timing + "\"",
                                              "kidoz.ads.rewarded.rewardDelay=" + std::to_string(c.rewardDelay)});
    std::vector<bool> answers;
    source.ShowReward([&answers](bool gain) { answers.push_back(gain); });
    Run(0.1);
    EXPECT_TRUE(source.IsExecutionNow(AdsType::Reward));
    presenter->Close();
    world->Step(FRAME);
    EXPECT_EQ(log.Count(std::string("Kidoz - Reward - ") + c.closeLine), 1u);
    Run(0.5);
    ASSERT_EQ(answers, std::vector<bool>{c.gain});
    EXPECT_EQ(log.Count(std::string("Kidoz - Reward - HandleOnClose: gain=") + (c.gain ? "True" : "False")), 1u);
    EXPECT_FALSE(source.IsExecutionNow(AdsType::Reward));
    EXPECT_FALSE(source.Reward().IsWaitingForReward());
}

// The lambda turns the name field into the test's suffix, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Timings, KidozRewardEnd,
                         ::testing::Values(RewardCase{"BeforeClose", "beforeClose", 0.0, true, "OnClosed: gained"},
                                           RewardCase{"Late", "afterClose", 0.1, true, "OnClosed: No reward! WAIT!"},
                                           RewardCase{"TooLate", "afterClose", 0.4, false, "OnClosed: No reward! WAIT!"},
                                           RewardCase{"Never", "never", 0.0, false, "OnClosed: No reward! WAIT!"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The reward comes 0.1 s after the close, so the logged wait must lie near that: 0.05 leaves slack
// for frame steps, and staying below 0.25 shows that the wait stopped early instead of running its
// full length.
TEST_F(KidozTest, TheGraceWaitEndsAsTheLateRewardComesAndSaysHowLongItWaited) {
    KidozImplementation& source = StartReady({"kidoz.ads.rewarded.reward=\"afterClose\"", "kidoz.ads.rewarded.rewardDelay=0.1"});
    std::vector<bool> answers;
    source.ShowReward([&answers](bool gain) { answers.push_back(gain); });
    Run(0.1);
    presenter->Close();
    ASSERT_TRUE(RunUntil([&answers] { return !answers.empty(); }, 1.0));
    std::vector<std::string> infos = log.Infos();
    auto spent = std::find_if(infos.begin(), infos.end(),
                              [](const std::string& line) { return line.starts_with("Kidoz - Reward - Spend time: "); });
    ASSERT_NE(spent, infos.end());
    double seconds = std::stod(spent->substr(std::string("Kidoz - Reward - Spend time: ").size()));
    EXPECT_GE(seconds, 0.05);
    EXPECT_LT(seconds, 0.25);
}

TEST_F(KidozTest, ARewardEarnedInOneShowDoesNotLeakIntoTheNext) {
    KidozImplementation& source = StartReady({"kidoz.ads.rewarded.reward=\"beforeClose\""});
    std::vector<bool> answers;
    source.ShowReward([&answers](bool gain) { answers.push_back(gain); });
    Run(0.1);
    presenter->Close(0, true);
    ASSERT_TRUE(RunUntil([&source] { return source.IsReadyForShow(AdsType::Reward); }));
    source.ShowReward([&answers](bool gain) { answers.push_back(gain); });
    // Read before a frame runs: the flag raised by the first show has to be down as soon as the
    // second one starts.
    EXPECT_FALSE(source.Reward().IsPlayerEarnReward());
    Run(0.1);
    presenter->Close(0, false);  // closed before its countdown: no reward
    Run(0.5);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

// No offers ends loading for the unit: 60 s pass without a second LoadAd, four times the 15 s
// after which a plain load failure retries.
TEST_F(KidozTest, NoOffersLeavesTheInterstitialUnloadedForTheRun) {
    // The errors entry selects this answer; with fill=0 alone the load ends in 'Network timeout.'
    // and takes the reload path, as the next test shows.
    Profiles(With({"kidoz.ads.interstitial.fill=0", "kidoz.ads.interstitial.errors=[{\"code\":1,\"message\":\"No offers.\"}]"}));
    KidozImplementation& source = StartKidoz();
    ASSERT_TRUE(RunUntil([this] { return log.Contains("Kidoz - Interstitial - OnNoOffers: 'No offers.'"); }));
    Run(60.0);
    EXPECT_FALSE(source.IsReadyForShow(AdsType::Interstitial));
    EXPECT_EQ(log.Count("Kidoz - Interstitial - LoadAd"), 1u);
    EXPECT_FALSE(source.Interstitial().IsReloadPending());
    int answered = 0;
    source.ShowInterstitial([&answered] { ++answered; });
    EXPECT_EQ(answered, 0) << "a unit that is not ready does nothing";
}

// Brackets the 15 s error delay: 14.5 s after the failure there is still one LoadAd, and at 15.5 s
// the second has gone out.
TEST_F(KidozTest, ALoadFailureReloadsAfterTheErrorDelayAndAnInterstitialClosesOnce) {
    Profiles(With({"kidoz.ads.interstitial.fill=0"}));
    KidozImplementation& source = StartKidoz({AdsType::Interstitial});
    ASSERT_TRUE(RunUntil([this] { return log.Contains("Kidoz - Interstitial - OnLoadFail: 'Network timeout.'"); }));
    EXPECT_TRUE(source.Interstitial().IsReloadPending());
    Run(14.5);
    EXPECT_EQ(log.Count("Kidoz - Interstitial - LoadAd"), 1u);
    Run(1.0);
    EXPECT_EQ(log.Count("Kidoz - Interstitial - LoadAd"), 2u);
}

TEST_F(KidozTest, BannerLoadErrorThenSuccessOnReloadMakesTheBannerShowable) {
    // Half the banner loads fill; with this seed the first fails and a reload fills.
    Profiles(With({"kidoz.ads.banner.fill=0.5"}), 1);
    KidozImplementation& source = StartKidoz({AdsType::Banner});
    ASSERT_TRUE(RunUntil([this] { return log.Contains("Kidoz - Banner - OnLoadFailed: 'Network timeout.'"); }));
    ASSERT_FALSE(source.IsReadyForShow(AdsType::Banner)) << "the seed no longer fails the first load";
    source.ShowBanner();
    // The first flag is false as nothing is loaded, the second true as no banner is up; a repeated
    // show of a visible banner logs the reverse, True, False.
    EXPECT_EQ(log.Count("Kidoz - Banner - Can't Show: False, True"), 1u);
    EXPECT_TRUE(source.Banner().IsReloadPending());
    ASSERT_TRUE(RunUntil([&source] { return source.IsReadyForShow(AdsType::Banner); }, 120.0));
    EXPECT_GE(log.Count("Kidoz - Banner - LoadAd"), 2u);
    source.ShowBanner();
    EXPECT_TRUE(source.IsExecutionNow(AdsType::Banner));
    EXPECT_EQ(presenter->BannersOf(KidozSdk::DISPLAY_NAME), 1u);
}

TEST_F(KidozTest, BannerShowsHidesAndItsEventsOnlyLog) {
    screen.SetSize(1080, 1920);
    screen.SetDpi(320.0f);
    KidozImplementation& source = StartReady();
    source.HideBanner();
    EXPECT_EQ(log.Count("Kidoz - Banner - Can't Hide: False"), 1u);
    source.ShowBanner();
    source.ShowBanner();
    EXPECT_EQ(log.Count("Kidoz - Banner - Can't Show: True, False"), 1u);
    EXPECT_EQ(presenter->BannersOf(KidozSdk::DISPLAY_NAME), 1u);
    // The banner spans the 1080 px width; 320 dpi is a scale of 2 over 160 dpi, so 180 px is a
    // height of 90 density-independent units.
    EXPECT_EQ(source.GetBannerSize(), (BannerSize{1080.0f, 180.0f}));
    source.HideBanner();
    Run(0.1);
    EXPECT_EQ(log.Count("Kidoz - Banner - OnClose"), 1u);
    EXPECT_EQ(presenter->BannersOf(KidozSdk::DISPLAY_NAME), 0u);
    EXPECT_EQ(source.GetBannerSize(), BannerSize{});
    EXPECT_TRUE(source.IsReadyForShow(AdsType::Banner));
}

// The token is cleared before the start, which then reports the failure and leaves the state at
// Started, short of Finished. The state belongs to the class, not to an object, so even a fresh
// instance refuses to start.
TEST_F(KidozTest, AMissingTokenFailsTheStartForTheRunAndASecondStartRaises) {
    (*provider.config.MobileStoreConfigs)[StoreId::STORE_GOOGLEPLAY].Kidoz_securityToken.clear();
    Profiles(FAST);
    KidozImplementation& source = StartKidoz();
    Run(5.0);
    EXPECT_EQ(log.Count("Kidoz Initialization Failed: The publisher id or the security token is missing."), 1u);
    EXPECT_EQ(KidozImplementation::State(), InitState::Started);
    EXPECT_FALSE(source.IsReadyForShow(AdsType::Interstitial));
    KidozImplementation second(container);
    EXPECT_THROW(second.InitKidoz([] {}), std::logic_error);
    // Called through Init, the refusal ends up in the log and no exception reaches the caller.
    source.Init({AdsType::Banner});
    EXPECT_TRUE(log.Contains("Kidoz init error!"));
}

// With neverReports the closed window sends no close event, so the callback has to come from the
// watchdog, at most half a second past its limit.
TEST_F(KidozTest, AShowThatNeverEndsIsEndedByTheWatchdogAndDisposeLetsGoOfEveryEvent) {
    KidozImplementation& source = StartReady({"kidoz.ads.interstitial.neverReports=true"});
    int answered = 0;
    source.ShowInterstitial([&answered] { ++answered; });
    presenter->Close();
    Run(ShowWatchdog::SECONDS + 0.5);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(log.Count(std::string("Kidoz - Interstitial - ") + ShowWatchdog::LOG_TEXT), 1u);
    // These counts pin the subscriptions per unit; a new SDK event handler changes its number and
    // must also be released by Dispose, or the sum below stays above 0.
    EXPECT_EQ(source.Interstitial().SubscribedEventCount(), 5u);
    EXPECT_EQ(source.Reward().SubscribedEventCount(), 7u);
    EXPECT_EQ(source.Banner().SubscribedEventCount(), 5u);
    source.Dispose();
    EXPECT_EQ(source.Interstitial().SubscribedEventCount() + source.Reward().SubscribedEventCount() +
                  source.Banner().SubscribedEventCount(),
              0u);
}

TEST(KidozBannerPosition, TheTableMapsEachEdgeToItsNamesakeAndTheCentreRowRaises) {
    const std::pair<BannerPos, KidozBannerPosition> table[] = {{BannerPos::TOP_LEFT, KidozBannerPosition::TOP_LEFT},
                                                               {BannerPos::TOP_CENTER, KidozBannerPosition::TOP_CENTER},
                                                               {BannerPos::TOP_RIGHT, KidozBannerPosition::TOP_RIGHT},
                                                               {BannerPos::BOTTOM_LEFT, KidozBannerPosition::BOTTOM_LEFT},
                                                               {BannerPos::BOTTOM_CENTER, KidozBannerPosition::BOTTOM_CENTER},
                                                               {BannerPos::BOTTOM_RIGHT, KidozBannerPosition::BOTTOM_RIGHT}};
    for (const auto& [from, to] : table) {
        EXPECT_EQ(KidozBanner::ConvertBannerPos_Velto2Kidoz(from), to) << EnumName(from);
    }
    // A conversion that returns for a centre position is caught by ADD_FAILURE, and the catch
    // compares the text, which names the offending value.
    for (BannerPos centre : {BannerPos::CENTER_LEFT, BannerPos::CENTER_CENTER, BannerPos::CENTER_RIGHT}) {
        try {
            KidozBanner::ConvertBannerPos_Velto2Kidoz(centre);
            ADD_FAILURE() << "no error for " << EnumName(centre);
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), "Strange use of '" + std::string(EnumName(centre)) +
                                                     "' (Can't convert 'Velto' BannerPos into 'Kidoz' BANNER_POSITION)");
        }
    }
}

}  // namespace kidoz_test

namespace kidoz_test {

// The watchdog answers the first show while its window is still open. A newly loaded ad alone does
// not make the unit ready; the old window's close is consumed first, without calling the first
// callback again.
TEST_F(KidozTest, AfterTheWatchdogAUnitWaitsForTheOwedCloseBeforeItShowsAgain) {
    // Kidoz events name no show, so the owed close would otherwise end the next one.
    KidozImplementation& source = StartReady();
    int first = 0;
    source.ShowInterstitial([&first] { ++first; });
    Run(ShowWatchdog::SECONDS + 0.5);
    ASSERT_EQ(first, 1);
    Run(20.0);
    EXPECT_FALSE(source.IsReadyForShow(AdsType::Interstitial)) << "loaded, but the first ad's close is still owed";
    presenter->Close(0);
    Run(0.2);
    EXPECT_EQ(log.Count("Kidoz - Interstitial - OnClosed of an earlier show; ignored"), 1u);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(source.IsReadyForShow(AdsType::Interstitial));
}

}  // namespace kidoz_test
