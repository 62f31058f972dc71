#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ads/core/AdsService.h"
#include "composition/GameApp.h"
#include "app/core/TargetStore.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/core/World.h"
#include "platform/engine/services/SystemReachability.h"
#include "tests/support/HeadlessOptions.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourcesWithoutHouseAds.h"
#include "tests/support/TempDir.h"

namespace web_portal_store_test {

// The game as the web portal's store builds it, with a page that answers a rewarded request.
class WebPortalStore : public ::testing::Test {
protected:
    // The priority file comes from a local server; the download waits for the system to report
    // a network, as on a device.
    void Start(const std::string& priority) {
        if (SystemReachability(false).InternetReachability() == NetworkReachability::NotReachable) {
            GTEST_SKIP() << "the system reports no network, so the priority download never starts";
        }
        _server.Routes().Get("/ads/dressup_ads.json", [priority](const httplib::Request&, httplib::Response& response) {
            response.set_content(priority, "application/json");
        });
        _server.Start();
        std::filesystem::path resources = dressup_test::ResourcesWithoutHouseAds(_data.Path());
        std::filesystem::path page = _data.Path() / "page.json";
        std::ofstream(page) << R"({"object": "ExternalCmdsService", "answers": {
            "ShowAdsInterstitial": [{"after": 0.5, "entry": "Recieve", "value": "OnAdsInterstitialClose"}],
            "ShowAdsReward": [{"after": 0.5, "entry": "Recieve", "value": "OnAdsRewardOpen"},
                              {"after": 2, "entry": "Recieve", "value": 12},
                              {"after": 0.5, "entry": "Recieve", "value": "OnAdsRewardClose"}]}})";
        LaunchOptions options = HeadlessOptions(_data.Path(), resources);
        options.page = page.string();
        options.offline = false;
        options.remotePriorityUrl = _server.Url("/ads/");
        _app = std::make_unique<GameApp>(options);
        ASSERT_TRUE(_app->Start());
        _ads = &_app->Container().Resolve<AdsService>();
    }
    void Run(double seconds) {
        for (double elapsed = 0; elapsed < seconds; elapsed += 1.0 / 60.0) {
            _app->GetWorld().Step(1.0 / 60.0);
        }
    }
    // Frames until the ad set is chosen: the priority file is a real download, whose answer comes
    // in real time however few milliseconds the manual-clock frames take.
    void RunUntilTheSetIsChosen() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        Run(2.0);
        while (_ads->UsedImplementations().empty() && _ads->UnusedImplementations().empty() &&
               std::chrono::steady_clock::now() < deadline) {
            Run(0.1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    LocalHttpServer _server;
    TargetStore::ScopedOverride _store{StoreId::STORE_YANDEX};
    dressup_test::TempDir _data;
    std::unique_ptr<GameApp> _app;
    AdsService* _ads = nullptr;
};

TEST_F(WebPortalStore, TheSetIsTheConnectedWebSourceAndARewardRunsThroughThePage) {
    dressup_test::LogCapture log;
    Start(R"({"ads_priority": ["yandex_webgl"]})");
    if (IsSkipped()) {
        return;
    }
    ASSERT_EQ(_ads->Implementations().size(), 1u);
    EXPECT_EQ(_ads->Implementations().front()->ImplId(), "YandexWebGl");
    RunUntilTheSetIsChosen();
    ASSERT_EQ(_ads->UsedImplementations().size(), 1u);
    EXPECT_TRUE(log.Contains("HostingPage - ShowAdsInterstitial() called; 1 answer(s) scripted"));
    ASSERT_TRUE(_ads->IsReadyForShow(AdsType::Reward));

    std::vector<bool> results;
    _ads->ShowReward([&results](bool rewarded) { results.push_back(rewarded); });
    EXPECT_TRUE(_ads->IsAnyFullscreenAdsShowing());
    Run(2.0);
    EXPECT_TRUE(results.empty());
    Run(2.0);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(_ads->IsAnyFullscreenAdsShowing());
    // Manual-clock frames outrun a real download on a busy machine, and the priority process says
    // so; that is its own behaviour, not a fault of the web source.
    std::vector<std::string> errors = log.Errors();
    std::erase_if(errors, [](const std::string& line) { return line.starts_with("RemotePriority - downloading is very long!"); });
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(WebPortalStore, APriorityFileWithoutTheWebSourceLeavesNothingToShow) {
    Start(R"({"ads_priority": ["admob"]})");
    if (IsSkipped()) {
        return;
    }
    RunUntilTheSetIsChosen();
    EXPECT_TRUE(_ads->UsedImplementations().empty());
    ASSERT_EQ(_ads->UnusedImplementations().size(), 1u);
    EXPECT_EQ(_ads->UnusedImplementations().front()->ImplId(), "YandexWebGl");
    EXPECT_FALSE(_ads->IsReadyForShow(AdsType::Reward));
}

}  // namespace web_portal_store_test
