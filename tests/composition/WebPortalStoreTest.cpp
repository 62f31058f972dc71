/*
 * Runs the game as built for the web portal's store and checks which ad source it ends up using
 * and how a rewarded ad plays out. Two outside parties are scripted: a page file that answers ad
 * requests after set delays, and a web server that returns the ad priority list. Start wires both
 * into a headless game, and Run then moves time on in fixed frames, so the delays pass in game
 * time. The priority list decides whether the web source lands among the used or the unused
 * implementations.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/AdsService.h"
#include "app/core/TargetStore.h"
#include "composition/GameApp.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/core/World.h"
#include "platform/engine/services/SystemReachability.h"
#include "tests/composition/HeadlessOptions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourcesWithoutHouseAds.h"
#include "tests/support/ScriptedWebRequests.h"
#include "tests/support/TempDir.h"

namespace web_portal_store_test {

// The game as the web portal's store builds it, with a page that answers a rewarded request.
class WebPortalStore : public ::testing::Test {
protected:
    // The priority file is answered by the test a little after it is asked for; the download
    // waits for the system to report a network, as on a device.
    void Start(const std::string& priority) {
        // GTEST_SKIP returns from this helper only, so each test checks IsSkipped() after Start
        // and leaves before it touches the game.
        if (SystemReachability(false).InternetReachability() == NetworkReachability::NotReachable) {
            GTEST_SKIP() << "the system reports no network, so the priority download never starts";
        }
        std::filesystem::path resources = dressup_test::ResourcesWithoutHouseAds(_data.Path());
        std::filesystem::path page = _data.Path() / "page.json";
        std::ofstream(page) << R"({"object": "ExternalCmdsService", "answers": {
            "ShowAdsInterstitial": [{"after": 0.5, "entry": "Recieve", "value": "OnAdsInterstitialClose"}],
            "ShowAdsReward": [{"after": 0.5, "entry": "Recieve", "value": "OnAdsRewardOpen"},
                              {"after": 2, "entry": "Recieve", "value": 12},
                              {"after": 0.5, "entry": "Recieve", "value": "OnAdsRewardClose"}]}})";
        LaunchOptions options = HeadlessOptions(_data.Path(), resources);
        options.page = page.string();
        // The priority list is fetched over the network layer, so this run is not offline; the
        // requests go to the scripted answers below.
        options.offline = false;
        options.remotePriorityUrl = "http://priority.test/ads/";
        // The priority text is captured by value, so the factory holds its own copy whenever it is
        // called.
        _app = std::make_unique<GameApp>(options, [priority](World& world) {
            auto requests = std::make_unique<ScriptedWebRequests>(world.GetTime());
            // The address served is remotePriorityUrl followed by the file name; the two have to
            // be changed together.
            requests->Serve("http://priority.test/ads/dressup_ads.json",
                            ScriptedWebRequests::Answer::Http(200, priority, ANSWER_SECONDS));
            return requests;
        });
        ASSERT_TRUE(_app->Start());
        _ads = &_app->Container().Resolve<AdsService>();
    }
    // Steps whole frames until the given time is covered; Run(2.0) is about 120 steps.
    void Run(double seconds) {
        for (double elapsed = 0; elapsed < seconds; elapsed += 1.0 / 60.0) {
            _app->GetWorld().Step(1.0 / 60.0);
        }
    }
    static constexpr double ANSWER_SECONDS = 0.3;

    // 0.3 s for the answer plus 0.5 s of slack, about 48 frames.
    void RunUntilTheSetIsChosen() { Run(ANSWER_SECONDS + 0.5); }

    // Declared before the game, so the override is in place before the game is built and is lifted
    // after it is destroyed.
    TargetStore::ScopedOverride _store{StoreId::STORE_YANDEX};
    dressup_test::TempDir _data;
    std::unique_ptr<GameApp> _app;
    // Points into the container of _app and stays null when Start skips.
    AdsService* _ads = nullptr;
};

TEST_F(WebPortalStore, TheSetIsTheConnectedWebSourceAndARewardRunsThroughThePage) {
    dressup_test::LogCapture log;
    Start(R"({"ads_priority": ["yandex_webgl"]})");
    if (IsSkipped()) {
        return;
    }
    // The source is known right after start, before the priority list has arrived; whether it is
    // used is settled later.
    ASSERT_EQ(_ads->Implementations().size(), 1u);
    EXPECT_EQ(_ads->Implementations().front()->ImplId(), "YandexWebGl");
    RunUntilTheSetIsChosen();
    ASSERT_EQ(_ads->UsedImplementations().size(), 1u);
    // The test asks for no interstitial itself, so this call comes from the game once the set is
    // chosen.
    EXPECT_TRUE(log.Contains("HostingPage - ShowAdsInterstitial() called; 1 answer(s) scripted"));
    ASSERT_TRUE(_ads->IsReadyForShow(AdsType::Reward));

    // A list and not a flag, so that a callback that fires twice is noticed.
    std::vector<bool> results;
    _ads->ShowReward([&results](bool rewarded) { results.push_back(rewarded); });
    EXPECT_TRUE(_ads->IsAnyFullscreenAdsShowing());
    // The page's scripted delays are 0.5, 2 and 0.5 s, 3 s in all. The check at 2 s must find no
    // result yet, and the one at 4 s exactly one.
    Run(2.0);
    EXPECT_TRUE(results.empty());
    Run(2.0);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(_ads->IsAnyFullscreenAdsShowing());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(WebPortalStore, APriorityFileWithoutTheWebSourceLeavesNothingToShow) {
    Start(R"({"ads_priority": ["admob"]})");
    if (IsSkipped()) {
        return;
    }
    RunUntilTheSetIsChosen();
    EXPECT_TRUE(_ads->UsedImplementations().empty());
    // The source is set aside, not dropped: it is still listed, but no reward is ready.
    ASSERT_EQ(_ads->UnusedImplementations().size(), 1u);
    EXPECT_EQ(_ads->UnusedImplementations().front()->ImplId(), "YandexWebGl");
    EXPECT_FALSE(_ads->IsReadyForShow(AdsType::Reward));
}

}  // namespace web_portal_store_test
