/*
 * Checks how the web ad source turns page notifications into show results. Inject at once asks the
 * page for a start-up interstitial, which keeps the source busy, so the other tests end it before
 * they start a show. From then on a show sends one request, notifications arrive through the
 * channel by name or number, and the first end, or else the watchdog, delivers the result and
 * frees the source.
 */
#include "webbridge/YandexWebGlImplementation.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/GlobalCoroutinePlayer.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/services/PageMessenger.h"
#include "tests/support/BindingResolver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingHostingPage.h"
#include "webbridge/ExternalCmdsService.h"

namespace yandex_webgl_test {

using dressup_test::LogCapture;

// The web source connected to the real channel over a page that records calls; the page's
// notifications are delivered the way a page sends them, by the channel object's name.
class YandexWebGl : public ::testing::Test {
protected:
    // Inject comes last because it already calls the page, so the binding, the service and the
    // host must exist by then.
    YandexWebGl() : world(World::CreateManual()) {
        resolver.Bind<IHostingPage>(page);
        world->SetInstanceResolver(&resolver);
        service = &world->CreateObject(ExternalCmdsService::OBJECT_NAME).AddComponent<ExternalCmdsService>();
        host = &world->CreateObject("GlobalCoroutinePlayer").AddComponent<GlobalCoroutinePlayer>();
        source = std::make_unique<YandexWebGlImplementation>(host);
        source->Inject(*service);
    }
    // The source goes first, while the service it listens to and its coroutine host still exist in
    // the world.
    ~YandexWebGl() override {
        source.reset();
        world->Shutdown();
    }

    void Page(const PageValue& cmd) { PageMessenger::SendMessage(*world, ExternalCmdsService::OBJECT_NAME, "Recieve", cmd); }
    void EndStartUpInterstitial() { Page(std::string("OnAdsInterstitialClose")); }
    void Show() {
        source->ShowReward([this](bool rewarded) { results.push_back(rewarded); });
    }

    dressup_test::RecordingHostingPage page;
    dressup_test::BindingResolver resolver;
    std::unique_ptr<World> world;
    ExternalCmdsService* service = nullptr;
    GlobalCoroutinePlayer* host = nullptr;
    std::unique_ptr<YandexWebGlImplementation> source;
    std::vector<bool> results;
};

TEST_F(YandexWebGl, InjectAsksThePageForTheStartUpInterstitialAndItsEndFreesTheSource) {
    EXPECT_EQ(page.calls, std::vector<std::string>{"ShowAdsInterstitial"});
    EXPECT_TRUE(source->IsExecutionNow(AdsType::Interstitial));
    // One running ad blocks the other kind too, so no reward is ready during the interstitial.
    EXPECT_FALSE(source->IsReadyForShow(AdsType::Reward));
    Page(std::string("OnAdsInterstitialOpen"));
    // The open notification doesn't free the source; that takes a close or a failure.
    EXPECT_FALSE(source->IsReadyForShow(AdsType::Interstitial));
    EndStartUpInterstitial();
    EXPECT_FALSE(source->IsExecutionNow(AdsType::Interstitial));
    EXPECT_TRUE(source->IsReadyForShow(AdsType::Interstitial));
    EXPECT_TRUE(source->IsReadyForShow(AdsType::Reward));
    for (AdsType kind : {AdsType::Banner, AdsType::RewardedInterstitial, AdsType::AppOpen, AdsType::Unknown}) {
        EXPECT_FALSE(source->IsReadyForShow(kind)) << static_cast<int>(kind);
        EXPECT_FALSE(source->IsExecutionNow(kind)) << static_cast<int>(kind);
    }
    // Readiness also needs a page: a source with nothing running still isn't ready without one.
    page.present = false;
    EXPECT_FALSE(source->IsReadyForShow(AdsType::Reward));
}

// Each road of a rewarded video, by the page's notifications: the result, reported exactly once.
TEST_F(YandexWebGl, ARewardedVideoEndsOnceWithWhetherThePageReportedTheReward) {
    EndStartUpInterstitial();
    struct Case {
        const char* name;
        // Sent in order after the request. Numbers stand for commands: 11 is the reward's close,
        // and 12 marks the reward as received.
        std::vector<PageValue> notifications;
        // Empty when the notifications must leave the show running.
        std::vector<bool> results;
    };
    // In "closed twice", 12 sets the reward, the first 11 ends the show with true, and the second
    // finds nothing left to end. A failure ends the show in the same way, so a close after it adds
    // no second result.
    const std::vector<Case> cases = {
        {"watched", {std::string("OnAdsRewardOpen"), 12.0, std::string("OnAdsRewardClose")}, {true}},
        {"by name and number", {std::string("OnAdsRewardRecieved"), 11.0}, {true}},
        {"closed early", {std::string("OnAdsRewardOpen"), std::string("OnAdsRewardClose")}, {false}},
        {"closed twice", {12.0, 11.0, 11.0}, {true}},
        {"failed", {std::string("OnAdsRewardFailed")}, {false}},
        {"failed then closed", {std::string("13"), std::string("OnAdsRewardClose")}, {false}},
        {"interstitial ends are not the reward's", {8.0, 9.0}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        results.clear();
        page.calls.clear();
        Show();
        EXPECT_EQ(page.calls, std::vector<std::string>{"ShowAdsReward"});
        EXPECT_TRUE(source->IsExecutionNow(AdsType::Reward));
        for (const PageValue& notification : test.notifications) {
            Page(notification);
        }
        EXPECT_EQ(results, test.results);
        // This show is still running, so it is closed here to let the check below hold for every
        // row.
        if (test.results.empty()) {
            Page(std::string("OnAdsRewardClose"));
        }
        EXPECT_FALSE(source->IsExecutionNow(AdsType::Reward));
    }
}

TEST_F(YandexWebGl, TheRewardFlagIsClearedForEachRequestAndItsLogLinesAreNamed) {
    EndStartUpInterstitial();
    LogCapture log;
    Show();
    Page(12.0);
    Page(11.0);
    // Closed without a reward after a show that had one, so it ends with true if the flag carries
    // over.
    Show();
    Page(11.0);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(log.Count("YandexWebGlImplementation - _isRewardRecieved"), 1u);
    EXPECT_EQ(log.Count("YandexWebGlImplementation - OnAdsRewardClose"), 2u);
}

TEST_F(YandexWebGl, AnInterstitialEndsOnItsCloseOrItsFailureOnce) {
    EndStartUpInterstitial();
    for (const char* end : {"OnAdsInterstitialClose", "OnAdsInterstitialFailed"}) {
        int closes = 0;
        source->ShowInterstitial([&closes] { ++closes; });
        Page(std::string("OnAdsInterstitialOpen"));
        // The close of a reward must not end an interstitial, so the count is still 0.
        Page(std::string("OnAdsRewardClose"));
        EXPECT_EQ(closes, 0) << end;
        Page(std::string(end));
        // The repeated end comes when nothing is shown and must not run the callback again.
        Page(std::string(end));
        EXPECT_EQ(closes, 1) << end;
        EXPECT_TRUE(source->IsReadyForShow(AdsType::Interstitial)) << end;
    }
}

// The reward arrives but the close never does. The watchdog then reports false, so a received
// reward counts only once the page also reports the end.
TEST_F(YandexWebGl, APageThatNeverReportsTheEndIsCutOffByTheWatchdogWithoutAReward) {
    EndStartUpInterstitial();
    LogCapture log;
    Show();
    Page(12.0);
    const double step = 0.5;
    // Stops short of the limit, where nothing may be reported yet. The four steps after the loop
    // add 2 seconds and cross it.
    for (double elapsed = 0; elapsed < YandexWebGlImplementation::SHOW_WATCHDOG_SECONDS - 1.0; elapsed += step) {
        world->Step(step);
    }
    EXPECT_TRUE(results.empty());
    for (int i = 0; i < 4; ++i) {
        world->Step(step);
    }
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(log.Warnings().size(), 1u);
    // The late close finds the show already over.
    Page(11.0);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(source->IsReadyForShow(AdsType::Reward));
}

TEST_F(YandexWebGl, AFinishedShowStopsItsWatchdog) {
    EndStartUpInterstitial();
    Show();
    Page(11.0);
    int closes = 0;
    // Runs 5 seconds past the limit, long enough for a watchdog left over from the closed show to
    // fire and add a second result.
    for (double elapsed = 0; elapsed < YandexWebGlImplementation::SHOW_WATCHDOG_SECONDS + 5.0; elapsed += 1.0) {
        world->Step(1.0);
    }
    // Started after the steps, so no time has passed for this show and its callback must not have
    // run.
    source->ShowInterstitial([&closes] { ++closes; });
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(closes, 0);
}

TEST_F(YandexWebGl, UnofferedKindsAnswerAtOnceAndDisposeStopsListening) {
    EndStartUpInterstitial();
    std::optional<bool> rewardedInterstitial;
    // The callback runs within the call itself, since there is no ad to wait for.
    source->ShowRewardedInterstitial([&rewardedInterstitial](bool rewarded) { rewardedInterstitial = rewarded; });
    EXPECT_EQ(rewardedInterstitial, std::optional<bool>(false));
    source->SetAppOpen_IsPaused(true);
    EXPECT_FALSE(source->AppOpen_IsPaused());
    EXPECT_EQ(source->GetBannerSize().width, 0.0f);
    page.calls.clear();
    source->ShowBanner();
    EXPECT_EQ(page.calls, std::vector<std::string>{"ShowBanner"});

    Show();
    // Disposing during a show drops it without a result; the close sent afterwards no longer
    // reaches the source.
    source->Dispose();
    Page(11.0);
    EXPECT_TRUE(results.empty());
}

}  // namespace yandex_webgl_test
