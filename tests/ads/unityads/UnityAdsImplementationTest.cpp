/*
 * Exercises the UnityAds ad source against a sandbox SDK steered by profile lines, from the start
 * conditions to the metadata sent for child-directed apps. The usual path runs from profile
 * through start and timed waiting to a show, whose end comes from closing a window on the
 * presenter or from the watchdog; answers, log lines and presenter contents are then compared. A
 * rewarded show is answered on its close, without a grace wait. The start state is held by the
 * class, so a second instance in the same test cannot start.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ads/core/ShowWatchdog.h"
#include "ads/unityads/UnityAdsBanner.h"
#include "ads/unityads/UnityAdsInterstitial.h"
#include "ads/unityads/UnityAdsReward.h"
#include "app/core/TargetStore.h"
#include "platform/sandbox/TestAdOverlay.h"
#include "tests/ads/SandboxNetworkFixture.h"

namespace unityads_test {

using ads_test::SandboxNetworkFixture;

// Loads that always fill, fast.
const std::vector<std::string> FAST = {"unityads.init.latency=[0.1,0.1]",
                                       "unityads.ads.interstitial.latency=[0.2,0.2]",
                                       "unityads.ads.rewarded.latency=[0.2,0.2]",
                                       "unityads.ads.banner.latency=[0.2,0.2]",
                                       "unityads.ads.interstitial.fill=1",
                                       "unityads.ads.rewarded.fill=1",
                                       "unityads.ads.banner.fill=1"};

// Appends the overrides, so the later of two lines for one key has to win: fill=1 from the
// baseline followed by fill=0 must give a load that fails.
std::vector<std::string> With(std::vector<std::string> overrides) {
    std::vector<std::string> all = FAST;
    all.insert(all.end(), overrides.begin(), overrides.end());
    return all;
}

class UnityAdsTest : public SandboxNetworkFixture {};

TEST_F(UnityAdsTest, StartsOnceWhenOnlineAndLoadsOnlyTheRequestedUnits) {
    Profiles(FAST);
    // Offline is set before the start, and 2 s far outlast the 0.1 s init latency, so the absent
    // Init line is due to the network and not to time.
    reachability.Set(NetworkReachability::NotReachable);
    UnityAdsImplementation& source = StartUnity({AdsType::Banner, AdsType::Interstitial});
    Run(2.0);
    EXPECT_FALSE(log.Contains("UnityAdsImplementation Init"));
    EXPECT_EQ(UnityAdsImplementation::State(), InitState::NotStarted);

    reachability.Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    ASSERT_TRUE(
        RunUntil([&source] { return source.IsReadyForShow(AdsType::Interstitial) && source.IsReadyForShow(AdsType::Banner); }));
    EXPECT_EQ(log.Count("UnityAdsImplementation Init"), 1u);
    // Seen by the listener and by the per-frame query, handled once.
    EXPECT_EQ(log.Count("Unity Ads initialization complete."), 1u);
    EXPECT_EQ(UnityAdsImplementation::State(), InitState::Finished);
    ASSERT_EQ(source.Ads().size(), 2u);
    // The interstitial comes before the banner even though the request named the banner first, so
    // the order does not follow the request.
    EXPECT_EQ(source.Ads()[0], &source.Interstitial());
    EXPECT_EQ(source.Ads()[1], &source.Banner());
    // A kind that was not requested is still a valid question and gets the answer false.
    EXPECT_FALSE(source.IsReadyForShow(AdsType::Reward));
    EXPECT_FALSE(source.IsExecutionNow(AdsType::Reward));
    EXPECT_EQ(log.Count("UnityAds - Interstitial - Init"), 1u);
    EXPECT_EQ(log.Count("UnityAds - Interstitial - OnLoaded"), 1u);
    EXPECT_EQ(log.Count("UnityAds - Banner - OnLoaded"), 1u);
    EXPECT_EQ(log.Count("UnityAds - Reward - Init"), 0u);
    EXPECT_EQ(source.ImplId(), "UnityAds");
    EXPECT_EQ(source.PriorityId(), "unityads_standalone");
    EXPECT_EQ(source.Description(), std::string("Standalone ") + UnityAdsSdk::VERSION);
    EXPECT_TRUE(log.Errors().empty());
}

struct CompletionCase {
    const char* reward;  // the profile's reward timing
    bool gain;
};

class UnityAdsRewardEnd : public UnityAdsTest, public ::testing::WithParamInterface<CompletionCase> {};

// A completed ad gives true, the other timings false. After the close, 0.1 s and then 0.8 s pass
// without a new LoadAd, and 0.3 s more bring it: the normal delay ends between 0.9 and 1.2 s, far
// from the 15 s that follow a failure.
TEST_P(UnityAdsRewardEnd, OnlyACompletedAdEarnsTheRewardAndTheNextLoadWaitsTheNormalDelay) {
    Profiles(With({std::string("unityads.ads.rewarded.reward=\"") + GetParam().reward + "\""}));
    UnityAdsImplementation& source = StartUnity();
    ASSERT_TRUE(RunUntil([&source] { return source.IsReadyForShow(AdsType::Reward); }));
    std::vector<bool> answers;
    source.ShowReward([&answers](bool gain) { answers.push_back(gain); });
    EXPECT_FALSE(source.IsReadyForShow(AdsType::Reward)) << "not ready again while its show is pending";
    Run(0.2);
    EXPECT_TRUE(source.IsExecutionNow(AdsType::Reward));
    ASSERT_TRUE(presenter->Close());
    Run(0.1);
    EXPECT_EQ(answers, std::vector<bool>{GetParam().gain});
    EXPECT_EQ(log.Count(std::string("UnityAds - Reward - OnClosed: gain=") + (GetParam().gain ? "True" : "False")), 1u);
    EXPECT_FALSE(source.IsExecutionNow(AdsType::Reward));
    std::size_t loads = log.Count("UnityAds - Reward - LoadAd");
    Run(0.8);
    EXPECT_EQ(log.Count("UnityAds - Reward - LoadAd"), loads);
    Run(0.3);
    EXPECT_EQ(log.Count("UnityAds - Reward - LoadAd"), loads + 1);
}

// afterClose earns nothing here: the answer goes out with the close and is not revised by a reward
// that comes later.
INSTANTIATE_TEST_SUITE_P(CompletionStates, UnityAdsRewardEnd,
                         ::testing::Values(CompletionCase{"beforeClose", true}, CompletionCase{"never", false},
                                           CompletionCase{"afterClose", false}));

// showFailure=1 makes the SDK refuse a loaded ad. Both callbacks still run once, the rewarded one
// with false, so a waiting caller is released.
TEST_F(UnityAdsTest, AFailedShowAnswersAtOnceWithoutRewardAndReloadsAfterTheErrorDelay) {
    Profiles(With({"unityads.ads.interstitial.showFailure=1", "unityads.ads.rewarded.showFailure=1"}));
    UnityAdsImplementation& source = StartUnity();
    ASSERT_TRUE(
        RunUntil([&source] { return source.IsReadyForShow(AdsType::Reward) && source.IsReadyForShow(AdsType::Interstitial); }));
    std::vector<bool> rewards;
    int interstitials = 0;
    source.ShowReward([&rewards](bool gain) { rewards.push_back(gain); });
    source.ShowInterstitial([&interstitials] { ++interstitials; });
    Run(0.1);
    EXPECT_EQ(rewards, std::vector<bool>{false});
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(log.Count("UnityAds - Reward - OnFailedToOpen: 'Rewarded_Android - INTERNAL_ERROR - The ad could not be shown.'"),
              1u);
    EXPECT_TRUE(source.Reward().IsReloadPending());
    // About 14.1 s after the failure the unit is still empty; at 15.6 s both the 15 s delay and
    // the 0.2 s load are over.
    Run(14.0);
    EXPECT_FALSE(source.IsReadyForShow(AdsType::Reward));
    Run(1.5);
    EXPECT_TRUE(source.IsReadyForShow(AdsType::Reward));
}

TEST_F(UnityAdsTest, LoadFailuresWhileAReloadIsPendingStartOneWait) {
    Profiles(With({"unityads.ads.interstitial.fill=0"}));
    UnityAdsImplementation& source = StartUnity({AdsType::Interstitial});
    ASSERT_TRUE(RunUntil([this] { return log.Contains("UnityAds - Interstitial - OnLoadFail:"); }));
    EXPECT_TRUE(log.Contains("UnityAds - Interstitial - OnLoadFail: 'Interstitial_Android - NO_FILL - "));
    // The number of running routines is compared before and after, since a second wait would show
    // up as an extra routine before it could cause a second load.
    std::size_t waits = world->Routines().RunningCount();
    source.Interstitial().RequestNewAdAfter(15);
    // Even a shorter request is dropped while a wait is pending: 14.5 s later there is still one
    // LoadAd, and the second comes by 15.5 s.
    source.Interstitial().RequestNewAdAfter(1);
    EXPECT_EQ(world->Routines().RunningCount(), waits);
    Run(14.5);
    EXPECT_EQ(log.Count("UnityAds - Interstitial - LoadAd"), 1u);
    Run(1.0);
    EXPECT_EQ(log.Count("UnityAds - Interstitial - LoadAd"), 2u);
}

// Closing the window reports nothing under neverReports, so the unit hears no end. One second
// before the limit there is no answer, half a second after it a single false; the unit then loads
// again within 20 s.
TEST_F(UnityAdsTest, AShowTheSdkNeverEndsIsEndedByTheWatchdogWithoutReward) {
    Profiles(With({"unityads.ads.rewarded.neverReports=true"}));
    UnityAdsImplementation& source = StartUnity();
    ASSERT_TRUE(RunUntil([&source] { return source.IsReadyForShow(AdsType::Reward); }));
    std::vector<bool> answers;
    source.ShowReward([&answers](bool gain) { answers.push_back(gain); });
    presenter->Close();
    Run(ShowWatchdog::SECONDS - 1.0);
    EXPECT_TRUE(answers.empty());
    Run(1.5);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(log.Count(std::string("UnityAds - Reward - ") + ShowWatchdog::LOG_TEXT), 1u);
    EXPECT_TRUE(RunUntil([&source] { return source.IsReadyForShow(AdsType::Reward); }, 20.0));
}

// Listing the kind at the start does not make it ready. A request is answered false before a frame
// runs, so the caller does not wait; the null callback is accepted too and leaves the answer count
// at one.
TEST_F(UnityAdsTest, ARewardedInterstitialIsNeverReadyAndARequestForOneAnswersFalseAtOnce) {
    Profiles(FAST);
    UnityAdsImplementation& source =
        StartUnity({AdsType::Banner, AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial});
    Run(2.0);
    EXPECT_FALSE(source.IsReadyForShow(AdsType::RewardedInterstitial));
    std::vector<bool> answers;
    source.ShowRewardedInterstitial([&answers](bool gain) { answers.push_back(gain); });
    source.ShowRewardedInterstitial(nullptr);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

// The units exist whatever the SDK answers, so Ads() holds three while the interstitial stays
// unready, and the state stops at Started.
TEST_F(UnityAdsTest, AFailedStartIsLoggedAndLeavesEveryKindUnready) {
    Profiles(With({"unityads.init.failure=1"}));
    UnityAdsImplementation& source = StartUnity();
    Run(3.0);
    EXPECT_EQ(log.Count("Unity Ads Initialization Failed: INTERNAL_ERROR - Internal error."), 1u);
    EXPECT_EQ(UnityAdsImplementation::State(), InitState::Started);
    EXPECT_FALSE(source.IsReadyForShow(AdsType::Interstitial));
    EXPECT_TRUE(source.Ads().size() == 3u);
}

TEST_F(UnityAdsTest, ASecondStartInTheProcessRaisesAndLeavesTheFirstUnits) {
    Profiles(FAST);
    UnityAdsImplementation& first = StartUnity({AdsType::Interstitial});
    ASSERT_TRUE(RunUntil([&first] { return first.IsReadyForShow(AdsType::Interstitial); }));
    UnityAdsImplementation second(container);
    EXPECT_THROW(
        {
            try {
                // The inner catch checks the text and rethrows, because EXPECT_THROW looks at the
                // type alone and needs the exception to reach it.
                second.InitUnityAds([] {});
            } catch (const std::logic_error& error) {
                EXPECT_STREQ(error.what(), "UnityAds init error!");
                throw;
            }
        },
        std::logic_error);
    // A repeated Init with more kinds adds no units and does not run the start again; the error
    // goes to the log.
    first.Init({AdsType::Banner, AdsType::Interstitial, AdsType::Reward});
    EXPECT_TRUE(log.Contains("UnityAds init error!"));
    EXPECT_EQ(first.Ads().size(), 1u);
    EXPECT_EQ(log.Count("UnityAdsImplementation Init"), 1u);
}

TEST_F(UnityAdsTest, BannerShowsOnceHidesOnceAndReportsItsSizeFromTheDiagonal) {
    Profiles(FAST);
    screen.SetSize(1080, 1920);
    screen.SetDpi(320.0f);  // a 6.9-inch diagonal
    UnityAdsImplementation& source = StartUnity({AdsType::Banner});
    ASSERT_TRUE(RunUntil([&source] { return source.IsReadyForShow(AdsType::Banner); }));
    EXPECT_EQ(source.GetBannerSize(), BannerSize{});
    source.HideBanner();
    EXPECT_EQ(log.Count("UnityAds - Banner - Can't Hide: False"), 1u);
    source.ShowBanner();
    source.ShowBanner();
    // The first flag stands for loaded, the second for not yet showing. The earlier call has put
    // the banner up, so this one finds True, False and adds no second banner.
    EXPECT_EQ(log.Count("UnityAds - Banner - Can't Show: True, False"), 1u);
    Run(0.1);
    EXPECT_TRUE(source.IsExecutionNow(AdsType::Banner));
    EXPECT_TRUE(source.Banner().IsShowingReal());
    EXPECT_EQ(log.Count("UnityAds - Banner - real SHOWNED"), 1u);
    EXPECT_EQ(presenter->BannersOf(UnityAdsSdk::DISPLAY_NAME), 1u);
    // sqrt(1080² + 1920²) is about 2203 px, which at 320 dpi is 6.88 inches, above the 6.5 limit.
    // The large height is 90 units, and the scale 320 / 160 = 2 makes it 180 px.
    EXPECT_EQ(source.GetBannerSize(), (BannerSize{1080.0f, 180.0f}));
    source.HideBanner();
    Run(0.1);
    EXPECT_EQ(log.Count("UnityAds - Banner - real HIDDEN"), 1u);
    EXPECT_EQ(presenter->BannersOf(UnityAdsSdk::DISPLAY_NAME), 0u);
    EXPECT_TRUE(source.IsReadyForShow(AdsType::Banner)) << "hidden, not destroyed";
}

// 400 / 160 = 2.5 and 960 / 160 = 6, so the diagonal is sqrt(6.25 + 36) = sqrt(42.25) = 6.5. These
// values are exact in binary floating point, so equality can be tested. The size check must be
// strictly greater-than: at 6.5 the height is 50 and not 90.
TEST_F(UnityAdsTest, ADiagonalOfExactlySixAndAHalfInchesIsNotLarge) {
    Profiles(FAST);
    screen.SetSize(400, 960);  // 2.5 x 6 inches, exactly a 6.5-inch diagonal
    screen.SetDpi(160.0f);
    UnityAdsBanner banner(container.Resolve<UnityAdsSdk>(), &screen);
    EXPECT_EQ(banner.DeviceDiagonalSizeInInches(), 6.5f);
    UnityAdsImplementation& source = StartUnity({AdsType::Banner});
    ASSERT_TRUE(RunUntil([&source] { return source.IsReadyForShow(AdsType::Banner); }));
    source.ShowBanner();
    EXPECT_EQ(source.GetBannerSize().height, 50.0f);
}

// The middle of the screen has a counterpart here, so CENTER_CENTER converts, while its left and
// right neighbours throw with the value named in the text.
TEST(UnityAdsBannerPosition, SixEdgesAndTheCentreConvertTheCentreRowSidesRaise) {
    const std::pair<BannerPos, UnityAdsBannerPosition> table[] = {
        {BannerPos::TOP_LEFT, UnityAdsBannerPosition::TOP_LEFT},
        {BannerPos::TOP_CENTER, UnityAdsBannerPosition::TOP_CENTER},
        {BannerPos::TOP_RIGHT, UnityAdsBannerPosition::TOP_RIGHT},
        {BannerPos::BOTTOM_LEFT, UnityAdsBannerPosition::BOTTOM_LEFT},
        {BannerPos::BOTTOM_CENTER, UnityAdsBannerPosition::BOTTOM_CENTER},
        {BannerPos::BOTTOM_RIGHT, UnityAdsBannerPosition::BOTTOM_RIGHT},
        {BannerPos::CENTER_CENTER, UnityAdsBannerPosition::CENTER}};
    for (const auto& [from, to] : table) {
        EXPECT_EQ(UnityAdsBanner::ConvertBannerPos_Velto2UnityAds(from), to) << EnumName(from);
    }
    try {
        UnityAdsBanner::ConvertBannerPos_Velto2UnityAds(BannerPos::CENTER_LEFT);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(),
                     "Strange use of 'CENTER_LEFT' (Can't convert 'Velto' BannerPos into 'UnityAds' BannerPosition)");
    }
    EXPECT_THROW(UnityAdsBanner::ConvertBannerPos_Velto2UnityAds(BannerPos::CENTER_RIGHT), std::invalid_argument);
}

// Two store blocks hold different banner ids, and the build is switched to the App Store one. The
// Google Play block gets the id Banner_Missing, so a banner that read the wrong block would show
// up as OnLoadFailed.
TEST_F(UnityAdsTest, TheBannerUsesTheBuildsOwnStoreBlock) {
    Profiles(FAST);
    MobileStoreConfig apple = provider.config.MobileStoreConfigs->at(StoreId::STORE_GOOGLEPLAY);
    apple.UnityAds_idBanner = "Banner_iOS";
    apple.UnityAds_idInterstitial = "Interstitial_iOS";
    (*provider.config.MobileStoreConfigs)[StoreId::STORE_APPSTORE] = apple;
    (*provider.config.MobileStoreConfigs)[StoreId::STORE_GOOGLEPLAY].UnityAds_idBanner = "Banner_Missing";
    // Set before the start, which reads the store block, and given a name so that it lasts to the
    // end of the test; an unnamed temporary would end at once.
    TargetStore::ScopedOverride store(StoreId::STORE_APPSTORE);
    UnityAdsImplementation& source = StartUnity({AdsType::Banner});
    ASSERT_TRUE(RunUntil([&source] { return source.IsReadyForShow(AdsType::Banner); }));
    EXPECT_FALSE(log.Contains("UnityAds - Banner - OnLoadFailed"));
}

struct ChildDirectedCase {
    bool childDirected;
    // An empty optional means that no value was set for the key, which differs from a value of
    // "false".
    std::optional<std::string> mode, nonBehavioural;
    const char* tagsLine;
};

class UnityAdsChildDirected : public UnityAdsTest, public ::testing::WithParamInterface<ChildDirectedCase> {};

// The setting is sent as privacy metadata at the start, and every ad shown afterwards carries it.
TEST_P(UnityAdsChildDirected, TheSettingIsSentAtTheStartAndMarksEveryAdShown) {
    const ChildDirectedCase& c = GetParam();
    Profiles(FAST);
    (*provider.config.MobileStoreConfigs)[StoreId::STORE_GOOGLEPLAY].UnityAds_useChildDirectedTreatment = c.childDirected;
    UnityAdsImplementation& source = StartUnity({AdsType::Interstitial, AdsType::Banner});
    UnityAdsSdk& sdk = container.Resolve<UnityAdsSdk>();
    EXPECT_EQ(sdk.MetaData(UnityAdsSdk::PRIVACY_CATEGORY, UnityAdsSdk::MODE_KEY), c.mode);
    EXPECT_EQ(sdk.MetaData(UnityAdsSdk::USER_CATEGORY, UnityAdsSdk::NON_BEHAVIOURAL_KEY), c.nonBehavioural);
    ASSERT_TRUE(
        RunUntil([&source] { return source.IsReadyForShow(AdsType::Interstitial) && source.IsReadyForShow(AdsType::Banner); }));
    source.ShowInterstitial(nullptr);
    source.ShowBanner();
    Run(0.1);
    ASSERT_EQ(presenter->windows.size(), 1u);
    ASSERT_EQ(presenter->banners.size(), 1u);
    TestAdOverlay overlay(*world, [](std::string_view, std::string_view english) { return std::string(english); });
    EXPECT_EQ(overlay.TagsLine(presenter->windows.front().spec.tags), c.tagsLine);
    EXPECT_EQ(overlay.TagsLine(presenter->banners.begin()->second.spec.tags), c.tagsLine);
}

// With the setting on, mode app yields child-directed and the user flag true yields
// non-personalised. With it off neither key is sent, and the tags line reads just personalised.
INSTANTIATE_TEST_SUITE_P(OnAndOff, UnityAdsChildDirected,
                         ::testing::Values(ChildDirectedCase{true, "app", "true", "child-directed · non-personalised"},
                                           ChildDirectedCase{false, std::nullopt, std::nullopt, "personalised"}));

// The stand-in reads each flag on its own, and the last value set under a key is the one it uses.
TEST_F(UnityAdsTest, TheLastMetadataValueCountsAndEachFlagIsReadOnItsOwn) {
    Profiles(FAST);
    UnityAdsSdk& sdk = container.Resolve<UnityAdsSdk>();
    // Set before the start, and dependent on the store block's child-directed setting being off:
    // with it on, the start would send true as the last user value and the expected tag would
    // change.
    sdk.SetMetaData(UnityAdsSdk::PRIVACY_CATEGORY, UnityAdsSdk::MODE_KEY, "mixed");
    sdk.SetMetaData(UnityAdsSdk::PRIVACY_CATEGORY, UnityAdsSdk::MODE_KEY, UnityAdsSdk::MODE_APP);
    sdk.SetMetaData(UnityAdsSdk::USER_CATEGORY, UnityAdsSdk::NON_BEHAVIOURAL_KEY, "false");
    // Mode ends at app, so the ad is child-directed; the user flag is false, so it is
    // personalised. This true sits under the privacy category and must not count, or the tag would
    // read non-personalised.
    sdk.SetMetaData(UnityAdsSdk::PRIVACY_CATEGORY, UnityAdsSdk::NON_BEHAVIOURAL_KEY, "true");  // not the user's flag
    UnityAdsImplementation& source = StartUnity({AdsType::Interstitial});
    ASSERT_TRUE(RunUntil([&source] { return source.IsReadyForShow(AdsType::Interstitial); }));
    source.ShowInterstitial(nullptr);
    Run(0.1);
    ASSERT_EQ(presenter->windows.size(), 1u);
    TestAdOverlay overlay(*world, [](std::string_view, std::string_view english) { return std::string(english); });
    EXPECT_EQ(overlay.TagsLine(presenter->windows.front().spec.tags), "child-directed · personalised");
}

}  // namespace unityads_test

namespace unityads_test {

// The unit tells shows apart: it is ready for a second show while the first window is still open,
// and the first show's late end is logged and dropped without touching the second callback.
TEST_F(UnityAdsTest, TheLateEndOfAShowTheWatchdogGaveUpOnDoesNotEndTheNextShow) {
    Profiles(FAST);
    UnityAdsImplementation& source = StartUnity({AdsType::Interstitial});
    ASSERT_TRUE(RunUntil([&source] { return source.IsReadyForShow(AdsType::Interstitial); }));
    int first = 0;
    int second = 0;
    source.ShowInterstitial([&first] { ++first; });
    Run(ShowWatchdog::SECONDS + 0.5);  // the child left the first ad open
    ASSERT_EQ(first, 1);
    ASSERT_TRUE(RunUntil([&source] { return source.IsReadyForShow(AdsType::Interstitial); }, 30.0));
    source.ShowInterstitial([&second] { ++second; });
    ASSERT_EQ(presenter->windows.size(), 2u);
    // Index 0 is the older window. Once it is gone the second window takes that index, so the same
    // call below ends the second show.
    presenter->Close(0);  // the first ad's end comes now
    Run(0.2);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(log.Count("UnityAds - Interstitial - OnClosed of an earlier show; ignored"), 1u);
    EXPECT_TRUE(source.IsExecutionNow(AdsType::Interstitial));
    presenter->Close(0);
    Run(0.2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace unityads_test
