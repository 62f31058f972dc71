#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "parentalgate/GateChallenge.h"
#include "tests/composition/ScriptSteps.h"
#include "tests/support/GameLog.h"
#include "tests/support/TempDir.h"

namespace house_ads_e2e {

using dressup_test::TempDir;

const std::filesystem::path SOURCE = std::filesystem::path(DRESSUP_SOURCE_DIR);
const std::string VIEW = "AdsService/CrossPromoAdsView/";
constexpr int GATE_SEED = 5;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The plain steps, and the close of a house ad that holds until its countdown ends.
class Script final : public dressup_test::ScriptSteps<Script> {
public:
    // `early` seconds in, a tap on the close button does nothing; `later` seconds on, it closes.
    Script& ClosesOnlyAfterItsCountdown(const std::string& ad, double early, double later) {
        Wait(early).TapNow(ad + "/Close").Active(ad);
        return Wait(later).TapNow(ad + "/Close").Inactive(ad);
    }
};

// The shipped resources with a tester's scene that asks the ads service for each kind of ad as the
// first scene, and the game's configuration promoting one chosen app so names are predictable.
class HouseAdsEndToEnd : public ::testing::Test {
protected:
    HouseAdsEndToEnd() {
        std::filesystem::copy(SOURCE / "resources", Resources(), std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(SOURCE / "tests/composition/scripts/HouseAdsSandbox.json",
                                   Resources() / "Scenes" / "Loading.json", std::filesystem::copy_options::overwrite_existing);
        Configure("com.tavira.oceanpals", false);
        SeedParentalGate();
    }

    // The gate asks a known sum, so a script can give the grown-up's answer.
    void SeedParentalGate() {
        std::filesystem::path gate = Resources() / "Prefabs" / "ParentalGate.json";
        std::string seeded = Replace(ReadAll(gate), "\"seed\": 0", "\"seed\": " + std::to_string(GATE_SEED));
        std::ofstream(gate) << seeded;
    }
    static std::string GateAnswer() {
        std::mt19937 random(GATE_SEED);
        GateChallenge::Make(random);  // the sum the interstitial's install button asked, backed out of
        return "ParentalGate/View/Panel/Answer" + std::to_string(GateChallenge::Make(random).correctIndex);
    }

    std::filesystem::path Resources() const { return folder.Path() / "resources"; }
    std::filesystem::path LogPath() const { return folder.Path() / "run.log"; }

    void Configure(const std::string& appId, bool skippableReward) {
        std::string config = ReadAll(SOURCE / "resources/AppConfig/com.tavira.orbel.json");
        config = Replace(config, R"("STORE_GOOGLEPLAY": ["com.tavira.ponycare", "com.tavira.cupcakes", "com.tavira.oceanpals"])",
                         "\"STORE_GOOGLEPLAY\": [\"" + appId + "\"]");
        if (skippableReward) {
            config = Replace(config, R"("BackFill_skippableReward": false)", R"("BackFill_skippableReward": true)");
        }
        std::ofstream(Resources() / "AppConfig" / "com.tavira.orbel.json") << config;
    }

    // Runs the real program headless; answers its exit status.
    int RunScript(const std::string& script, const std::string& lang = "en_US", int frames = 1500, double dt = 0.05) {
        std::filesystem::path file = folder.Path() / "script.json";
        std::ofstream(file) << script;
        std::filesystem::remove(LogPath());
        std::string command = "env -u LC_ALL -u LC_MESSAGES LANG=C " + std::string(DRESSUP_BINARY) +
                              " --headless --offline --dt " + std::to_string(dt) + " --frames " + std::to_string(frames) +
                              " --resources " + Resources().string() + " --data-dir " + (folder.Path() / "data").string() +
                              " --log-file " + LogPath().string() + " --script " + file.string() +
                              (lang.empty() ? std::string() : " --lang " + lang) + " >/dev/null 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempDir folder;
};

// The road of each kind of request with no network in the game: the house interstitial, the house
// rewarded video with its reward, and the bottom banner that lifts the interface above it.
TEST_F(HouseAdsEndToEnd, InterstitialRewardAndBannerBehaveLikeRealAds) {
    const std::string interstitial = VIEW + "Interstitial";
    const std::string reward = VIEW + "Reward";
    Script script;
    script.WaitFrames(3).Active(VIEW + "Banner_Bottom").Inactive(VIEW + "Banner_Top");
    script.ShowsText(VIEW + "Banner_Bottom/AdBadge/Label", "Ad").TapAt(270, 110).Active("Canvas/BottomMark");

    script.TapNow("Canvas/BtnInterstitial").Active(interstitial).Inactive(VIEW + "Banner_Bottom");
    script.ShowsText(interstitial + "/Card/AppName", "Ocean Pals").ShowsText(interstitial + "/Card/Install/Label", "Install");
    script.ShowsText("Canvas/Result", "Interstitial: requested").TapAt(270, 110).Active("Canvas/BottomMark");
    script.Active("ParentalGate/View").TapNow("ParentalGate/View/Panel/Cancel");
    script.ClosesOnlyAfterItsCountdown(interstitial, 2.6, 0.8).ShowsText("Canvas/Result", "Interstitial: closed");
    script.Active(VIEW + "Banner_Bottom");

    script.TapNow("Canvas/BtnReward").Active(reward).TapNow(reward + "/Card/Install").Active("ParentalGate/View");
    script.Press(GateAnswer()).Wait(3.2).Release(GateAnswer()).Inactive("ParentalGate/View").Active(reward);
    script.ClosesOnlyAfterItsCountdown(reward, 6.3, 0.8).ShowsText("Canvas/Result", "Reward: true");

    script.TapNow("Canvas/BtnReward").TapNow(reward + "/Skip").Inactive(reward);
    script.ShowsText("Canvas/Result", "Reward: false").Active(VIEW + "Banner_Bottom");

    script.TapNow("Canvas/BtnInterstitial").Inactive(interstitial).ShowsText("Canvas/Result", "Interstitial: closed");
    EXPECT_EQ(RunScript(script.Text()), 0);
    std::string log = ReadAll(LogPath());
    EXPECT_NE(log.find("passed: 48 steps"), std::string::npos) << log.substr(0, 4000);
    EXPECT_THAT(dressup_test::ErrorLines(log), testing::IsEmpty());
    EXPECT_NE(log.find("UrlOpener - recorded market://details?id=com.tavira.oceanpals"), std::string::npos);
    // The second interstitial came within the cooldown, so the service answered it without an ad.
    EXPECT_NE(log.find("Trying to show Interstitial Ads, but he in a rest."), std::string::npos);
}

TEST_F(HouseAdsEndToEnd, ARewardOnAStoreWithSkippableRewardsCanBeClosedAfterFiveSeconds) {
    Configure("com.tavira.oceanpals", true);
    const std::string reward = VIEW + "Reward";
    Script script;
    script.WaitFrames(3).TapNow("Canvas/BtnReward").Wait(4.7).TapNow(reward + "/Close").Active(reward);
    script.Wait(0.8).TapNow(reward + "/Close").ShowsText("Canvas/Result", "Reward: true");
    EXPECT_EQ(RunScript(script.Text()), 0) << ReadAll(LogPath()).substr(0, 4000);
}

// The shipped game itself: on the second launch the dress-up screen opens with a house
// interstitial; a locked item is unlocked by the house rewarded video, closed after ten seconds.
TEST_F(HouseAdsEndToEnd, TheDressUpScreenMeetsHouseAdsForItsInterstitialAndItsUnlock) {
    std::filesystem::copy_file(SOURCE / "resources/Scenes/Loading.json", Resources() / "Scenes" / "Loading.json",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string lock = "Canvas/BottomPanel/ScrollRectItems/PanelItems/BtnItem2/Lock2";
    const std::string interstitial = VIEW + "Interstitial";
    const std::string reward = VIEW + "Reward";
    Script firstLaunch;
    firstLaunch.Wait(5.6).Active("Canvas/PanelDollSelection").Inactive(interstitial).Active(VIEW + "Banner_Bottom");
    ASSERT_EQ(RunScript(firstLaunch.Text(), "en_US", 100, 0.1), 0) << ReadAll(LogPath()).substr(0, 3000);
    Script secondLaunch;
    secondLaunch.Wait(5.6).Active(interstitial).Inactive(VIEW + "Banner_Bottom");
    secondLaunch.ClosesOnlyAfterItsCountdown(interstitial, 2.0, 1.2).Active(VIEW + "Banner_Bottom");
    secondLaunch.TapNow("Canvas/PanelDollSelection/CardMia").Wait(1.5).Active(lock).TapNow(lock).Active("Canvas/DialogPurchase");
    secondLaunch.Wait(1.0).TapNow("Canvas/DialogPurchase/Window/BtnYes").Wait(1.3);
    secondLaunch.Active(reward).Inactive(VIEW + "Banner_Bottom");
    secondLaunch.ClosesOnlyAfterItsCountdown(reward, 9.4, 1.0).Active(VIEW + "Banner_Bottom").Wait(2.5).Inactive(lock);
    EXPECT_EQ(RunScript(secondLaunch.Text(), "en_US", 450, 0.1), 0) << ReadAll(LogPath()).substr(0, 3000);
    std::string log = ReadAll(LogPath());
    EXPECT_NE(log.find("passed: 29 steps"), std::string::npos) << log.substr(0, 3000);
    EXPECT_THAT(dressup_test::ErrorLines(log), testing::IsEmpty());
}

struct LanguageCase {
    const char* appId;
    const char* lang;  // empty: no locale at all
    const char* name;
    const char* install;
    const char* badge;
};

class HouseAdsLanguage : public HouseAdsEndToEnd, public ::testing::WithParamInterface<LanguageCase> {};

// --lang reaches the promoted app's name through every fallback, the Install word through its own
// table, and the "Ad" badge through the game's terms.
TEST_P(HouseAdsLanguage, NamesFollowTheDeviceLanguage) {
    const LanguageCase& test = GetParam();
    Configure(test.appId, false);
    const std::string interstitial = VIEW + "Interstitial";
    Script script;
    script.WaitFrames(3).TapNow("Canvas/BtnInterstitial").ShowsText(interstitial + "/Card/AppName", test.name);
    script.ShowsText(interstitial + "/Card/Install/Label", test.install).ShowsText(interstitial + "/AdBadge/Label", test.badge);
    EXPECT_EQ(RunScript(script.Text(), test.lang, 30), 0) << ReadAll(LogPath()).substr(0, 3000);
}

INSTANTIATE_TEST_SUITE_P(
    HouseAds, HouseAdsLanguage,
    ::testing::Values(LanguageCase{"com.tavira.oceanpals", "ru_RU", "Морские друзья", "Установить", "Реклама"},
                      LanguageCase{"com.tavira.oceanpals", "pt_BR", "Amiguinhos do Mar", "Instalar", "Anúncio"},
                      LanguageCase{"com.tavira.oceanpals", "pt_PT", "Amigos do Oceano", "Instalar", "Anúncio"},
                      LanguageCase{"com.tavira.ponycare", "zh_TW_#Hant", "小馬草原", "安裝", "广告"},
                      LanguageCase{"com.tavira.ponycare", "iw_IL", "אחו הפוני", "להתקין", "Ad"},
                      LanguageCase{"com.tavira.ponycare", "no_NO", "Ponnienga", "Installer", "Ad"},
                      LanguageCase{"com.tavira.cupcakes", "in_ID", "Toko Kue Meses", "Install", "Ad"},
                      LanguageCase{"com.tavira.oceanpals", "sw_KE", "Ocean Pals", "Install", "Ad"},
                      LanguageCase{"com.tavira.oceanpals", "", "Ocean Pals", "Install", "Ad"}));

}  // namespace house_ads_e2e
