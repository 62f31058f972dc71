#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/services/SystemReachability.h"
#include "tests/support/GameLog.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/ResourcesWithoutHouseAds.h"
#include "tests/support/TempDir.h"

namespace portal_end_to_end_test {

using dressup_test::TempDir;

const std::string ITEM_BUTTON = "Canvas/BottomPanel/ScrollRectItems/PanelItems/BtnItem";
const std::string GROUP_BUTTON = "Canvas/BottomPanel/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup";

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The portal's page as a tester scripts it: the start-up ad closes after a second, and a rewarded
// video opens, grants its reward after two seconds and closes.
const char* PAGE = R"({"object": "ExternalCmdsService", "answers": {
    "ShowAdsInterstitial": [{"after": 0.2, "entry": "Recieve", "value": "OnAdsInterstitialOpen"},
                            {"after": 1.0, "entry": "Recieve", "value": 8}],
    "ShowAdsReward": [{"after": 0.3, "entry": "Recieve", "value": "OnAdsRewardOpen"},
                      {"after": 2.0, "entry": "Recieve", "value": 12},
                      {"after": 0.5, "entry": "Recieve", "value": "OnAdsRewardClose"}]}})";

// The program built for the web-portal store, run with a scripted page: a locked dress unlocks
// through the portal's rewarded video, well before the ten-second wait would have unlocked it.
// It runs on the real clock: the priority download that picks the web source is a real request,
// which manual-clock frames would outrun.
TEST(PortalEndToEnd, APortalRewardPlaysToItsEndAndUnlocksTheDress) {
    if (SystemReachability(false).InternetReachability() == NetworkReachability::NotReachable) {
        GTEST_SKIP() << "the system reports no network, so the priority download never starts";
    }
    LocalHttpServer server;
    server.Routes().Get("/ads/dressup_ads.json", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"ads_priority": ["yandex_webgl"]})", "application/json");
    });
    server.Start();
    TempDir folder;
    std::filesystem::path resources = dressup_test::ResourcesWithoutHouseAds(folder.Path());
    std::string lock = ITEM_BUTTON + "2/Lock2";
    std::string script = R"([
        {"step": "wait", "seconds": 5.5},
        {"step": "tap", "at": "Canvas/PanelDollSelection/CardMia"},
        {"step": "wait", "seconds": 0.5},
        {"step": "tap", "at": ")" +
                         GROUP_BUTTON + R"(0"},
        {"step": "wait", "seconds": 0.5},
        {"step": "assertActive", "path": ")" +
                         lock + R"("},
        {"step": "tap", "at": ")" +
                         lock + R"("},
        {"step": "wait", "seconds": 0.3},
        {"step": "tap", "at": "Canvas/DialogPurchase/Window/BtnYes"},
        {"step": "wait", "seconds": 1.0},
        {"step": "assertActive", "path": ")" +
                         lock + R"("},
        {"step": "wait", "seconds": 7.0},
        {"step": "assertInactive", "path": "Canvas/DialogPurchase"},
        {"step": "assertInactive", "path": ")" +
                         lock + R"("},
        {"step": "assertActive", "path": "Doll_Mia/Dress03"}
    ])";
    std::ofstream(folder.Path() / "script.json") << script;
    std::ofstream(folder.Path() / "page.json") << PAGE;
    std::filesystem::path log = folder.Path() / "run.log";
    std::string command = std::string(DRESSUP_PORTAL_BINARY) + " --headless --seconds 60 --resources " + resources.string() +
                          " --data-dir " + (folder.Path() / "data").string() + " --remote-priority-url " + server.Url("/ads/") +
                          " --log-file " + log.string() + " --page " + (folder.Path() / "page.json").string() + " --script " +
                          (folder.Path() / "script.json").string() + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    std::string text = ReadAll(log);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text.substr(text.size() > 6000 ? text.size() - 6000 : 0);
    EXPECT_NE(text.find("passed: 15 steps"), std::string::npos);
    EXPECT_NE(text.find("RemotePriority - USED: (1) [YandexWebGl, ]"), std::string::npos);
    EXPECT_NE(text.find("HostingPage - ShowAdsReward() called; 3 answer(s) scripted"), std::string::npos);
    EXPECT_NE(text.find("YandexWebGlImplementation - _isRewardRecieved"), std::string::npos);
    EXPECT_NE(text.find("YandexWebGlImplementation - OnAdsRewardClose"), std::string::npos);
    // Only a download slower than a second (a stalled machine) may log its own error line.
    for (const std::string& line : dressup_test::ErrorLines(text)) {
        EXPECT_NE(line.find("RemotePriority - downloading is very long!"), std::string::npos) << line;
    }
}

}  // namespace portal_end_to_end_test
