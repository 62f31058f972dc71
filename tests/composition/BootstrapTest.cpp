/*
 * Starts the whole game headless on a manual clock and checks how its services behave together.
 * The fixture starts a GameApp on a fresh data folder for each of its tests, which then resolve
 * services from the container, find their objects by name in the world and step frames by hand.
 * Nothing moves between steps, so a test states exactly how much time a change may take. The last
 * test needs no app and builds its service directly.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "webbridge/IExternalCmdsService.h"

#include "tests/composition/HeadlessOptions.h"

#include "ads/core/IAdsService.h"
#include "app/core/AppConfigProvider.h"
#include "app/core/ApplicationEventService.h"
#include "app/core/GlobalCoroutinePlayer.h"
#include "app/core/IMainThreadExecutor.h"
#include "app/core/SignalService.h"
#include "composition/GameApp.h"
#include "parentalgate/ParentalGate.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/core/World.h"
#include "platform/engine/services/FixedReachability.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Members are destroyed in reverse order, so the app goes first, while the log capture and its
// data folder still exist.
class Bootstrap : public ::testing::Test {
protected:
    void SetUp() override {
        LaunchOptions options = HeadlessOptions(_data.Path());
        _app = std::make_unique<GameApp>(options);
        // A failed start is fatal here, and the test body is then not run with a half-made app.
        ASSERT_TRUE(_app->Start());
    }

    TempDir _data;
    LogCapture _log;
    std::unique_ptr<GameApp> _app;
};

TEST_F(Bootstrap, EagerServicesExistAfterStartAndLazyOnesOnlyOnceResolved) {
    World& world = _app->GetWorld();
    EXPECT_NE(world.Find("ApplicationEventService"), nullptr);
    EXPECT_NE(world.Find("AdsService"), nullptr);
    // The routine host and the executor are lazy, but the consent service asks for both when it is made.
    EXPECT_NE(world.Find("GlobalCoroutinePlayer"), nullptr);
    EXPECT_NE(world.Find("MainThreadDispatcher"), nullptr);
    // This has to be checked before the Resolve further down, because resolving is what makes the
    // object.
    EXPECT_EQ(world.Find("ExternalCmdsService"), nullptr);

    DiContainer& container = _app->Container();
    const AppConfig& config = container.Resolve<IAppConfigProvider>().AppConfig();
    // Comparing addresses shows that the interface and the concrete class lead to one config
    // object and not to two equal copies.
    EXPECT_EQ(&config, &container.Resolve<AppConfigProvider>().AppConfig());
    EXPECT_TRUE(config.MobileStoreConfigs->contains(StoreId::STORE_GOOGLEPLAY));

    container.Resolve<IExternalCmdsService>();
    EXPECT_NE(world.Find("ExternalCmdsService"), nullptr);
}

TEST_F(Bootstrap, ServiceObjectsSurviveSceneChanges) {
    World& world = _app->GetWorld();
    // A Ref tests false once its component is destroyed, so it can be asked after the scene
    // change, when a plain reference might dangle.
    Ref<GlobalCoroutinePlayer> player = &_app->Container().Resolve<GlobalCoroutinePlayer>();
    // 400 frames at 60 a second are about 6.7 s, enough to get to the dress-up scene. The
    // assertion after the loop makes sure the scene was reached, as otherwise survival would prove
    // nothing.
    for (int frame = 0; frame < 400; ++frame) {
        world.Step(1.0 / 60.0);
    }
    ASSERT_EQ(world.Scenes().ActiveSceneName(), "GameDressUp");
    EXPECT_TRUE(player);
    EXPECT_NE(world.Find("ApplicationEventService"), nullptr);
    EXPECT_NE(world.Find("ProjectContext"), nullptr);
}

TEST_F(Bootstrap, FocusChangesReachApplicationEventSubscribers) {
    std::vector<bool> seen;
    int token = ApplicationEventService::OnAppFocus().Subscribe([&seen](bool hasFocus) { seen.push_back(hasFocus); });
    _app->GetWorld().SendApplicationFocus(false);
    _app->GetWorld().SendApplicationFocus(true);
    // The event is reached through the class and not through this app, and the handler refers to a
    // local vector, so it must be taken off before the test ends. The focus change sent next must
    // leave the list at two entries.
    ApplicationEventService::OnAppFocus().Unsubscribe(token);
    _app->GetWorld().SendApplicationFocus(false);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

// The banner lies over every view, so it goes while the parental gate asks its sum (in a
// landscape window it would cover the gate's buttons) and comes back once the gate is answered or
// closed.
TEST_F(Bootstrap, BannersStepAsideWhileTheParentalGateIsUp) {
    auto& ads = _app->Container().Resolve<IAdsService>();
    auto& gate = _app->Container().Resolve<ParentalGate>();
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            _app->GetWorld().Step(1.0 / 60.0);
        }
    };
    // One second for the banner to come up; without a visible banner the rest would prove nothing.
    frames(60);
    ASSERT_TRUE(ads.IsBannerShowed());

    int passed = 0;
    // The callback counts passed gates. Both requests end in a cancel, so the count must still be
    // 0 at the end.
    gate.RequestPass([&] { ++passed; });
    frames(2);
    EXPECT_TRUE(ads.IsBannerPaused());
    EXPECT_FALSE(ads.IsBannerShowed());
    gate.RequestPass([&] { ++passed; });  // a second request replaces the first and keeps the banner away
    frames(2);
    EXPECT_FALSE(ads.IsBannerShowed());
    // One cancel ends the pause although two requests were made: the second replaced the first and
    // did not add a pause of its own.
    gate.Cancel();
    frames(2);
    EXPECT_FALSE(ads.IsBannerPaused());
    EXPECT_TRUE(ads.IsBannerShowed());
    EXPECT_EQ(passed, 0);
    EXPECT_FALSE(_log.Contains("can't resume")) << "every pause of the gate is matched by one resume";
}

// Carrier data and a local network both count as a signal; the false answer is for NotReachable.
TEST(SignalService, AnswersWhetherTheInternetIsReachableInAnyWay) {
    struct Case {
        NetworkReachability reachability;
        bool signal;
    };
    for (const Case& test :
         {Case{NetworkReachability::NotReachable, false}, Case{NetworkReachability::ReachableViaCarrierDataNetwork, true},
          Case{NetworkReachability::ReachableViaLocalAreaNetwork, true}}) {
        FixedReachability reachability(test.reachability);
        SignalService service;
        // The service is made by hand, so it must be given its reachability before it is asked.
        // That object is declared first and therefore outlives the service.
        service.Construct(reachability);
        EXPECT_EQ(service.IsSignalExists(), test.signal) << static_cast<int>(test.reachability);
    }
}

}  // namespace
