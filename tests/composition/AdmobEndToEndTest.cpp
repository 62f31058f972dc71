#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/composition/ScriptSteps.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameLog.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/ResourcesWithoutHouseAds.h"
#include "tests/support/TempDir.h"
#include "tests/support/XServerSupport.h"

namespace admob_e2e {
namespace {

using Json = nlohmann::json;
// A failure bound on one run of the game, far past its scripted frames.
constexpr std::chrono::minutes RUN_BOUND{5};

const std::string OVERLAY = "SandboxOverlay/";
// Game seconds a test ad may take to come or to offer its close button beyond its countdown.
constexpr double AD_TIMEOUT = 20.0;
const std::string ITEM_BUTTON = "Canvas/BottomPanel/ScrollRectItems/PanelItems/BtnItem";
const std::string LOCK = ITEM_BUTTON + "2/Lock2";
const std::string HOUSE_BANNER = "AdsService/CrossPromoAdsView/Banner_Bottom";

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The plain steps, and the moves through an ad of the AdMob sandbox.
class Script final : public dressup_test::ScriptSteps<Script> {
public:
    // A test ad of `kind` is on screen; its countdown runs out and the player closes it.
    Script& WatchAndClose(const std::string& ad, const std::string& kind, double seconds) {
        UntilActive(OVERLAY + ad, AD_TIMEOUT).ShowsText(OVERLAY + ad + "/Network", "AdMob · " + kind);
        ShowsText(OVERLAY + ad + "/Tags", "child-directed · max rating G · non-personalised");
        return UntilActive(OVERLAY + ad + "/Close", seconds + AD_TIMEOUT).Tap(OVERLAY + ad + "/Close").Missing(OVERLAY + ad);
    }
    // From the doll card to the locked third dress, whose dialog is accepted.
    Script& AskToUnlock() {
        Tap("Canvas/PanelDollSelection/CardMia").Tap("Canvas/BottomPanel/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup0");
        return Wait(0.4)
            .Active(LOCK)
            .Tap(LOCK)
            .Active("Canvas/DialogPurchase")
            .Tap("Canvas/DialogPurchase/Window/BtnYes")
            .Wait(1.2);
    }
};

// The shipped game online, outside the consent region, with a priority server that names only
// AdMob, so every ad on screen comes from the AdMob sandbox.
class AdmobEndToEnd : public ::testing::Test {
protected:
    AdmobEndToEnd() {
        server.Routes().Get("/ads/dressup_ads.json", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"ads_priority": ["admob"]})", "application/json");
        });
        server.Start();
    }

    void WithoutHouseAds() { resources = dressup_test::ResourcesWithoutHouseAds(folder.Path()); }
    void WithHouseAds() {
        resources = folder.Path() / "resources";
        std::filesystem::copy(std::filesystem::path(DRESSUP_SOURCE_DIR) / "resources", resources,
                              std::filesystem::copy_options::recursive);
    }
    void SetStoreValue(const std::string& key, const Json& value) {
        std::filesystem::path file = resources / "AppConfig" / "com.tavira.orbel.json";
        Json config = Json::parse(ReadAll(file));
        config["MobileStoreConfigs"]["STORE_GOOGLEPLAY"][key] = value;
        std::ofstream(file) << config.dump(2);
    }

    // Plays `script` in the real program, with `extra` options after the others and `environment`
    // (`env` arguments) before it; answers its exit code (-1 for a signal or a run past the bound,
    // which ends the game by its id).
    int Play(const Script& script, const std::string& run, const std::vector<std::string>& extra = {},
             const std::vector<std::string>& environment = {}, const std::string& mode = "--headless") {
        std::filesystem::path file = folder.Path() / (run + ".json");
        std::ofstream(file) << script.Text();
        std::vector<std::string> command = {"env"};
        command.insert(command.end(), environment.begin(), environment.end());
        // clang-format off
        command.insert(command.end(), {DRESSUP_BINARY, mode, "--dt", "0.05", "--frames", "3000", "--resources", resources.string(),
                                       "--data-dir", (folder.Path() / "data").string(), "--log-file", LogOf(run).string(),
                                       "--remote-priority-url", server.Url("/ads/"), "--script", file.string()});
        // clang-format on
        // Outside the consent region unless the run says otherwise.
        if (std::find(extra.begin(), extra.end(), "--lang") == extra.end()) {
            command.insert(command.end(), {"--lang", "en_US"});
        }
        command.insert(command.end(), extra.begin(), extra.end());
        dressup_test::ChildProcess game(command, true);
        return game.ExitCode(RUN_BOUND);
    }
    std::filesystem::path LogOf(const std::string& run) const { return folder.Path() / (run + ".log"); }
    std::string Log(const std::string& run) const { return ReadAll(LogOf(run)); }
    void ExpectClean(const std::string& run) const {
        std::string log = Log(run);
        EXPECT_NE(log.find("RemotePriority - USED: (1) [Admob, ]"), std::string::npos);
        // A loaded machine may take more than the game's second for the local download; that
        // line only says the networks start before the file is known.
        for (const std::string& line : dressup_test::ErrorLines(log)) {
            if (line.find("downloading is very long!") == std::string::npos) {
                ADD_FAILURE() << run << ": " << line;
            }
        }
    }

    dressup_test::TempDir folder;
    LocalHttpServer server;
    std::filesystem::path resources;
};

// The second launch opens with an AdMob interstitial; a locked dress unlocks through an AdMob
// rewarded video whose reward comes when its countdown ends.
Script SecondLaunch() {
    Script script;
    script.Wait(6.0).WatchAndClose("TestAd_1", "Interstitial", 5.0);
    script.AskToUnlock().WatchAndClose("TestAd_2", "Rewarded video", 10.0);
    return script.Wait(2.5).Inactive(LOCK);
}

TEST_F(AdmobEndToEnd, TheSecondLaunchShowsAnInterstitialAndARewardedVideoUnlocksADress) {
    WithoutHouseAds();
    Script first;
    first.Wait(7.0).Missing(OVERLAY + "TestAd_1");
    ASSERT_EQ(Play(first, "first"), 0) << Log("first");
    std::string log = Log("first");
    for (const char* unit : {"Interstitial", "Reward"}) {
        EXPECT_NE(log.find(std::string("Admob - ") + unit + " - OnLoaded"), std::string::npos) << unit;
    }
    EXPECT_NE(log.find("Admob - Banner - LoadAd"), std::string::npos);
    ExpectClean("first");

    ASSERT_EQ(Play(SecondLaunch(), "second"), 0) << Log("second");
    log = Log("second");
    EXPECT_NE(log.find("Admob - Interstitial - OnClosed"), std::string::npos);
    EXPECT_NE(log.find("Admob - Reward - OnClosed: gained"), std::string::npos);
    EXPECT_NE(log.find("Admob - Reward - HandleOnClose: gain=True"), std::string::npos);
    EXPECT_EQ(log.rfind("AudioListener.pause"), log.rfind("AudioListener.pause = FALSE;"));
    ExpectClean("second");
}

TEST_F(AdmobEndToEnd, WithoutARewardTheDressStaysLockedAndTheSoundComesBack) {
    WithoutHouseAds();
    Script first;
    first.Wait(6.0).AskToUnlock().WatchAndClose("TestAd_1", "Rewarded video", 10.0).Wait(2.5).Active(LOCK);
    ASSERT_EQ(Play(first, "never", {"--sandbox-set", "gma.ads.rewarded.reward=never"}), 0) << Log("never");
    std::string log = Log("never");
    EXPECT_NE(log.find("Admob - Reward - OnClosed: No reward! WAIT!"), std::string::npos);
    EXPECT_NE(log.find("Admob - Reward - HandleOnClose: gain=False"), std::string::npos);
    EXPECT_NE(log.find("AudioListener.pause = TRUE;"), std::string::npos);
    EXPECT_EQ(log.rfind("AudioListener.pause"), log.rfind("AudioListener.pause = FALSE;"));
    ExpectClean("never");
}

TEST_F(AdmobEndToEnd, TheAdmobBannerReplacesTheHouseBannerAtTheNextCheck) {
    WithHouseAds();
    Script script;
    script.Wait(6.0).Active(HOUSE_BANNER).Missing(OVERLAY + "TestBanner_1");
    script.Wait(26.0).Inactive(HOUSE_BANNER).Active(OVERLAY + "TestBanner_1");
    script.ShowsText(OVERLAY + "TestBanner_1/Tags", "child-directed · max rating G · non-personalised");
    ASSERT_EQ(Play(script, "banner"), 0) << Log("banner");
    EXPECT_NE(Log("banner").find("Admob - Banner - Show"), std::string::npos);
    ExpectClean("banner");
}

TEST_F(AdmobEndToEnd, AReturnFromTheBackgroundShowsAnAppOpenAdButNotOverAnotherAd) {
    WithoutHouseAds();
    SetStoreValue("Admob_useAppOpen", true);
    Script first;
    first.Wait(6.0).Background().Wait(0.5).Foreground().Wait(0.3).WatchAndClose("TestAd_1", "App open", 5.0);
    ASSERT_EQ(Play(first, "appopen"), 0) << Log("appopen");
    std::string log = Log("appopen");
    EXPECT_NE(log.find("Admob - AppOpen - App State is 'Background' - no actions"), std::string::npos);
    EXPECT_NE(log.find("Admob - AppOpen - App State is 'Foreground' - SHOW!"), std::string::npos);
    ExpectClean("appopen");

    // The second launch's interstitial is on screen: the return only logs.
    Script second;
    second.Wait(6.0).Active(OVERLAY + "TestAd_1").Background().Wait(0.5).Foreground().Wait(0.3).Missing(OVERLAY + "TestAd_2");
    second.WatchAndClose("TestAd_1", "Interstitial", 4.0);
    ASSERT_EQ(Play(second, "paused"), 0) << Log("paused");
    EXPECT_NE(Log("paused").find("Admob - AppOpen - App State is 'Foreground' - PAUSED!"), std::string::npos);
    ExpectClean("paused");
}

// In the consent region nothing is requested from AdMob until the form is answered.
TEST_F(AdmobEndToEnd, InTheConsentRegionAdsAreRequestedOnlyAfterTheFormIsAnswered) {
    WithoutHouseAds();
    const std::string form = OVERLAY + "ConsentForm_1";
    Script waiting;
    waiting.Wait(8.0).Active(form);
    ASSERT_EQ(Play(waiting, "unanswered", {"--lang", "de_DE"}), 0) << Log("unanswered");
    EXPECT_EQ(Log("unanswered").find("AdmobImplementation Init"), std::string::npos);

    Script answered;
    answered.Wait(2.0).Active(form).Tap(form + "/Card/Agree").Wait(4.0).Missing(form);
    ASSERT_EQ(Play(answered, "answered", {"--lang", "de_DE"}), 0) << Log("answered");
    std::string log = Log("answered");
    EXPECT_NE(log.find("AdmobImplementation Init"), std::string::npos);
    EXPECT_NE(log.find("Admob - Reward - LoadAd"), std::string::npos);
    ExpectClean("answered");
}

using dressup_test::OnPath;

TEST_F(AdmobEndToEnd, TheSecondLaunchPlaysTheSameInAWindowUnderXvfb) {
    if (!OnPath("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    WithoutHouseAds();
    Script first;
    first.Wait(7.0);
    ASSERT_EQ(Play(first, "first"), 0) << Log("first");
    dressup_test::XServer display;
    ASSERT_TRUE(display.IsReady());
    // libdbus and the X libraries SDL loads keep allocations past exit.
    std::vector<std::string> environment = {"-u", "SDL_VIDEODRIVER", "DISPLAY=" + display.Display(),
                                            "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy"};
    ASSERT_EQ(Play(SecondLaunch(), "window", {}, environment, "--software-renderer"), 0) << Log("window");
    EXPECT_EQ(Log("window").find("No display could be opened"), std::string::npos);
    EXPECT_NE(Log("window").find("Admob - Reward - HandleOnClose: gain=True"), std::string::npos);
    ExpectClean("window");
}

}  // namespace
}  // namespace admob_e2e
