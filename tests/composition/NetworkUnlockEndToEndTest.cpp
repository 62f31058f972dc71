#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/composition/ScriptSteps.h"
#include "tests/support/GameLog.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/ResourcesWithoutHouseAds.h"
#include "tests/support/TempDir.h"

namespace network_unlock_end_to_end_test {
namespace {

const std::string ITEM_BUTTON = "Canvas/BottomPanel/ScrollRectItems/PanelItems/BtnItem";
const std::string LOCK = ITEM_BUTTON + "2/Lock2";

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The first visit: a doll, the dresses, and the locked third dress unlocked by a rewarded video
// that the child watches to its end and closes with the test ad's close button.
dressup_test::Script UnlockThroughAVideo() {
    dressup_test::Script script;
    script.Wait(5.5).Tap("Canvas/PanelDollSelection/CardMia");
    script.Tap("Canvas/BottomPanel/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup0").Active(LOCK);
    script.Tap(LOCK).Tap("Canvas/DialogPurchase/Window/BtnYes");
    // The test ad's close button shows once its countdown ends; the SDKs answer in real time, so
    // the run waits on what it needs, with game-second time-outs only for a failure.
    script.UntilActive("SandboxOverlay/TestAd_*/Close", 30).Tap("SandboxOverlay/TestAd_*/Close");
    return script.UntilInactive(LOCK, 10);
}

// A priority file naming all three networks, one of them first.
struct NetworkFirst {
    const char* name;
    const char* priorityFile;
    const char* used;        // the service's line for the file
    const char* unlockLine;  // the first network's reward reached the game
};

class NetworkUnlockEndToEnd : public ::testing::TestWithParam<NetworkFirst> {
protected:
    NetworkUnlockEndToEnd() : _resources(dressup_test::ResourcesWithoutHouseAds(_folder.Path())) {}

    // Plays the visit online, the priority file served from a local server; answers the log.
    std::string Play(const std::string& priorityFile, const std::string& run) {
        LocalHttpServer server;
        server.Routes().Get("/ads/dressup_ads.json", [priorityFile](const httplib::Request&, httplib::Response& response) {
            response.set_content(priorityFile, "application/json");
        });
        server.Start();
        std::filesystem::path script = _folder.Path() / (run + ".json");
        std::ofstream(script) << UnlockThroughAVideo().Text();
        std::filesystem::path log = _folder.Path() / (run + ".log");
        std::string fast;
        for (const char* sdk : {"gma", "unityads", "kidoz"}) {
            for (const char* setting :
                 {"init.latency=[0.2,0.4]", "ads.interstitial.fill=1", "ads.rewarded.fill=1", "ads.rewarded.latency=[0.3,0.6]",
                  "ads.rewarded.seconds=1", "ads.rewarded.rewardDelay=0.1", "ads.banner.fill=0"}) {
                fast += std::string(" --sandbox-set ") + sdk + "." + setting;
            }
        }
        // Outside the consent region, so AdMob may request ads once the consent update is in.
        std::string command = std::string(DRESSUP_BINARY) + " --headless --dt 0.05 --frames 1200 --lang en_US" + " --resources " +
                              _resources.string() + " --data-dir " + (_folder.Path() / run).string() + " --remote-priority-url " +
                              server.Url("/ads/") + fast + " --log-file " + log.string() + " --script " + script.string() +
                              " >/dev/null 2>&1";
        int status = std::system(command.c_str());
        server.Stop();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(log).substr(0, 6000);
        return ReadAll(log);
    }

    dressup_test::TempDir _folder;
    std::filesystem::path _resources;
};

// Every full-screen unit of the three networks loads, and the locked dress unlocks through the
// rewarded video of the network the file puts first; the others show nothing.
TEST_P(NetworkUnlockEndToEnd, TheFirstNetworkServesTheUnlockAndEveryUnitOfTheThreeLoads) {
    const NetworkFirst& first = GetParam();
    std::string log = Play(first.priorityFile, first.name);
    EXPECT_NE(log.find(std::string("RemotePriority - USED: (3) ") + first.used), std::string::npos) << first.used;
    for (const char* line : {"Admob - Interstitial - OnLoaded", "Admob - Reward - OnLoaded", "UnityAds - Interstitial - OnLoaded",
                             "UnityAds - Reward - OnLoaded", "Kidoz - Interstitial - OnLoaded", "Kidoz - Reward - OnLoaded"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
    EXPECT_NE(log.find(first.unlockLine), std::string::npos) << log.substr(0, 6000);
    int shows = 0;
    for (const char* show : {"Admob - Reward - Show", "UnityAds - Reward - Show", "Kidoz - Reward - Show"}) {
        shows += log.find(show) != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(shows, 1) << "only the first network's rewarded video shows";
    EXPECT_NE(log.find("passed: "), std::string::npos);
    // A loaded machine may take more than the game's second for the local download; that line
    // only says the networks start before the file is known, and the file's order still holds.
    for (const std::string& line : dressup_test::ErrorLines(log)) {
        if (line.find("downloading is very long!") == std::string::npos) {
            ADD_FAILURE() << line;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    PriorityFiles, NetworkUnlockEndToEnd,
    ::testing::Values(NetworkFirst{"UnityAds", R"({"ads_priority": ["unityads_standalone", "kidoz_standalone", "admob"]})",
                                   "[UnityAds, Kidoz, Admob, ]", "UnityAds - Reward - OnClosed: gain=True"},
                      NetworkFirst{"Kidoz", R"({"ads_priority": ["kidoz_standalone", "admob", "unityads_standalone"]})",
                                   "[Kidoz, Admob, UnityAds, ]", "Kidoz - Reward - HandleOnClose: gain=True"},
                      NetworkFirst{"Admob", R"({"ads_priority": ["admob", "unityads_standalone", "kidoz_standalone"]})",
                                   "[Admob, UnityAds, Kidoz, ]", "Admob - Reward - HandleOnClose: gain=True"}),
    [](const ::testing::TestParamInfo<NetworkFirst>& info) { return std::string(info.param.name) + "First"; });

}  // namespace
}  // namespace network_unlock_end_to_end_test
