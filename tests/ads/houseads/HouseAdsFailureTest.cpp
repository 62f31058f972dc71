/*
 * Covers the ways a house ad can fail to open and what the game gets back. A parameterized test
 * breaks the setup in one way per case, loads the view, sends requests of each kind twice and then
 * checks the callbacks, the banner pauses, the windows and the log. Two further tests check which
 * app identifiers are accepted and how the view answers when a window has been removed. The setup
 * is broken before the view is loaded, and logging is captured after that, so the counted lines
 * come from the requests.
 */
#include <gtest/gtest.h>

#include "ads/houseads/CrossPromoAdsView.h"
#include "tests/ads/houseads/HouseAdsFixture.h"
#include "tests/support/LogCapture.h"

namespace houseads_test {
namespace failure_test {

// One way to break the setup. arrange is a plain function pointer, so its lambda can't capture
// anything and has to work through the fixture it is passed.
struct Broken {
    const char* name;
    void (*arrange)(HouseAdsFixture& fixture);
    const char* mention;  // part of the one line logged for each window
    LogLevel level;       // nothing to promote is a warning: a store may be left without promotion
};

// Whatever keeps a house ad from opening, the caller hears back at once (false for the rewarded
// kinds), banners are resumed, nothing else opens, and the cause is logged once however often
// the game asks.
class NoHouseAd : public HouseAdsFixture, public ::testing::WithParamInterface<Broken> {};

TEST_P(NoHouseAd, ReportsAtOnceResumesBannersAndLogsOnce) {
    GetParam().arrange(*this);
    CrossPromoAdsView& houseAds = LoadView();
    LogCapture log;
    std::vector<bool> rewards;
    int interstitials = 0;
    // The second round shows that callers are answered again while the log stays quiet. Two rounds
    // of two rewarded kinds give 4 answers of false, and two rounds of three full-screen kinds,
    // each with a pause and a resume, give the 12 recorded calls. Banner requests add none.
    for (int request = 0; request < 2; ++request) {
        houseAds.ShowReward([&rewards](bool rewarded) { rewards.push_back(rewarded); });
        houseAds.ShowRewardedInterstitial([&rewards](bool rewarded) { rewards.push_back(rewarded); });
        houseAds.ShowInterstitial([&interstitials] { ++interstitials; });
        houseAds.ShowBanner();
    }
    EXPECT_EQ(rewards, std::vector<bool>(4, false));
    EXPECT_EQ(interstitials, 2);
    EXPECT_EQ(ads.pausedBanner, 0);
    EXPECT_EQ(ads.calls.size(), 12u);  // each full-screen request paused and resumed once
    for (const char* window : {"Banner_Bottom", "Banner_Top", "Interstitial", "Reward", "RewardedInterstitial"}) {
        EXPECT_FALSE(IsOpen(window)) << window;
    }
    std::vector<std::string> errors = GetParam().level == LogLevel::Error ? log.Errors() : log.Warnings();
    // Has to stop the test here: the message of the size check below reads errors.front(), which
    // must not be called on an empty vector.
    ASSERT_FALSE(errors.empty());
    // Shows that nothing was logged at the other level: the sum equals the expected level's count
    // only if the other one is zero.
    EXPECT_EQ(log.Errors().size() + log.Warnings().size(), errors.size());
    // One line per window that tried, each once: the same cause is not logged again.
    EXPECT_EQ(errors.size(), 4u) << errors.front();
    for (const std::string& error : errors) {
        EXPECT_NE(error.find(GetParam().mention), std::string::npos) << error;
        EXPECT_NE(error.find("the house ad is not shown"), std::string::npos) << error;
    }
}

// The last argument turns each name into part of the test's name, so names must be unique and hold
// only characters that GoogleTest accepts, without spaces or hyphens. The NUL case passes its
// length, 16, because a string built from the bare literal would end after com.test.alpha and be
// an ordinary identifier.
INSTANTIATE_TEST_SUITE_P(
    CrossPromoAdsView, NoHouseAd,
    ::testing::Values(
        Broken{"NoCrossPromoConfig", [](HouseAdsFixture&) {}, "no app to promote in STORE_GOOGLEPLAY", LogLevel::Warning},
        Broken{"NeitherTheStoreNorDefault", [](HouseAdsFixture& f) { f.Promote({"com.test.alpha"}, StoreId::STORE_AMAZON); },
               "no app to promote in STORE_GOOGLEPLAY", LogLevel::Warning},
        Broken{"AnEmptyList", [](HouseAdsFixture& f) { f.Promote({}); }, "no app to promote", LogLevel::Warning},
        Broken{"MissingConfiguration", [](HouseAdsFixture& f) { f.Promote({"com.test.absent"}); },
               "AppConfig/BackFill/com.test.absent: the promoted app's configuration is missing", LogLevel::Error},
        Broken{"MalformedConfiguration",
               [](HouseAdsFixture& f) {
                   // Valid JSON with the wrong shape: Links is a list, so the message has to name
                   // the key as well as the file.
                   f.WriteFile("AppConfig/BackFill/com.test.bad.json", R"({"AppId": "com.test.bad", "Links": [1, 2]})");
                   f.Promote({"com.test.bad"});
               },
               "AppConfig/BackFill/com.test.bad: key Links", LogLevel::Error},
        Broken{"NotJson",
               [](HouseAdsFixture& f) {
                   f.WriteFile("AppConfig/BackFill/com.test.bad.json", "{\"AppId\": ");
                   f.Promote({"com.test.bad"});
               },
               "AppConfig/BackFill/com.test.bad", LogLevel::Error},
        Broken{"NoAppIdToNamePicturesAfter",
               [](HouseAdsFixture& f) {
                   f.WriteFile("AppConfig/BackFill/com.test.bad.json", R"({"Links": {}})");
                   f.Promote({"com.test.bad"});
               },
               "key AppId", LogLevel::Error},
        Broken{"AnAppIdThatLeavesTheFolder",
               [](HouseAdsFixture& f) {
                   // The promoted identifier is plain and its file is found; it is the AppId
                   // inside that points elsewhere. From AppConfig/BackFill it would lead to
                   // Prefabs/HouseAdsTest, so the value read from the file needs its own check.
                   f.WriteFile("AppConfig/BackFill/com.test.bad.json", R"({"AppId": "../../Prefabs/HouseAdsTest"})");
                   f.Promote({"com.test.bad"});
               },
               "is not a plain app identifier", LogLevel::Error},
        Broken{"ParentFolderIdentifier",
               [](HouseAdsFixture& f) {
                   // A real configuration one folder up must not be reached through the identifier.
                   f.WriteFile("AppConfig/com.test.outside.json", R"({"AppId": "com.test.outside"})");
                   f.Promote({"../com.test.outside"});
               },
               "refused the app identifier '../com.test.outside'", LogLevel::Error},
        Broken{"SlashIdentifier", [](HouseAdsFixture& f) { f.Promote({"sub/com.test.alpha"}); }, "refused the app identifier",
               LogLevel::Error},
        Broken{"DotsIdentifier", [](HouseAdsFixture& f) { f.Promote({".."}); }, "refused the app identifier '..'",
               LogLevel::Error},
        Broken{"NulIdentifier", [](HouseAdsFixture& f) { f.Promote({std::string("com.test.alpha\0x", 16)}); },
               "refused the app identifier", LogLevel::Error}),
    [](const ::testing::TestParamInfo<Broken>& info) { return std::string(info.param.name); });

TEST(HouseAdsIdentifiers, OnlyPlainNamesAreSafe) {
    for (const char* safe : {"com.tavira.ponycare", "com_test-1", "A.b"}) {
        EXPECT_TRUE(CrossPromoAdsWindow::IsSafeAppId(safe)) << safe;
    }
    // Two dots in a row are refused even inside a name, and so is a trailing space. The string
    // with a NUL is built with its length, 3, or it would shrink to a plain "a". The 201 letters
    // test the length rule without fixing where the limit lies.
    for (std::string unsafe : {std::string(""), std::string(".."), std::string("a..b"), std::string("a/b"), std::string("a\\b"),
                               std::string("a\0b", 3), std::string("com.x "), std::string(201, 'a'), std::string(".")}) {
        EXPECT_FALSE(CrossPromoAdsWindow::IsSafeAppId(unsafe)) << unsafe;
    }
}

TEST_F(HouseAdsFixture, AViewWithoutAWindowOfTheKindReportsAtOnceAndSaysSo) {
    WriteCompleteApp("com.test.alpha");
    Promote({"com.test.alpha"});
    CrossPromoAdsView& houseAds = LoadView();
    Object("Reward").GetWorld().Destroy(Object("Reward"));
    // Lets the world process the destroyed window before the view is asked for it.
    world->Step(0.01);
    LogCapture log;
    std::vector<bool> rewards;
    houseAds.ShowReward([&rewards](bool rewarded) { rewards.push_back(rewarded); });
    houseAds.ShowReward([&rewards](bool rewarded) { rewards.push_back(rewarded); });
    EXPECT_EQ(rewards, (std::vector<bool>{false, false}));
    EXPECT_EQ(ads.pausedBanner, 0);
    // Two requests leave exactly one line, so this cause is also reported once.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"CrossPromo - the view has no window for Reward; such house ads report "
                                                     "back at once"});
}

}  // namespace failure_test
}  // namespace houseads_test
