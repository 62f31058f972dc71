/*
 * Builds the surroundings in which the AdMob adapter runs in tests: a manual world, a sandboxed ad
 * SDK and consent SDK, a fixed configuration and a container that hands them to the adapter. The
 * order matters: Build comes first, then AllowAds, then the adapter is created and initialised;
 * Start does all of this in one call. After that a test moves time with Step and acts as the
 * player through the test ad window. Changes to the configuration belong before the adapter
 * starts, because its first ad requests go out then.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/admob/AdmobImplementation.h"
#include "app/core/GlobalCoroutinePlayer.h"
#include "app/core/IAppConfigProvider.h"
#include "app/core/MainThreadDispatcher.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/services/FixedReachability.h"
#include "platform/engine/ui/Text.h"
#include "platform/gma/MobileAds.h"
#include "platform/sandbox/SandboxEnvironment.h"
#include "platform/sandbox/TestAdOverlay.h"
#include "platform/sandbox/TestAdWindow.h"
#include "platform/ump/UmpSdk.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace admob_test {

class FixedConfig final : public IAppConfigProvider {
public:
    // Inside the class the method name hides the type of the same name, hence the leading `::`
    // here and on the member below.
    const ::AppConfig& AppConfig() const override { return config; }
    // Gives a test a writable entry, so it can change tags before the adapter starts. `at` throws
    // if the entry for this store is missing.
    MobileStoreConfig& Store() { return config.MobileStoreConfigs->at(StoreId::STORE_GOOGLEPLAY); }

    ::AppConfig config = [] {
        ::AppConfig made;
        MobileStoreConfig store;
        store.Admob_idInterstitial = "test/interstitial";
        store.Admob_idReward = "test/rewarded";
        store.Admob_idRewardInterstitial = "test/rewarded-interstitial";
        store.Admob_idBanner = "test/banner";
        store.Admob_idAppopen = "test/app-open";
        store.Admob_useSetTagForChildDirectedTreatmentTrue = true;
        store.Admob_useNpa = true;
        store.Admob_useMaxContentRatingG = true;
        made.MobileStoreConfigs = std::map<StoreId, MobileStoreConfig>{{StoreId::STORE_GOOGLEPLAY, store}};
        return made;
    }();
};

// Reads the profile from the source tree, so the tests start from the same values that are
// shipped. If the file cannot be opened, the parser finds no input and throws, which fails the
// test.
inline nlohmann::json ShippedProfile(const std::string& sdk) {
    std::ifstream file(std::filesystem::path(DRESSUP_SOURCE_DIR) / "resources/Sandbox" / (sdk + ".json"));
    return nlohmann::json::parse(file);
}

// The AdMob adapter over the sandbox SDK on the manual timeline, single-threaded: every SDK
// report runs at the start of a frame and reaches the units through the main-thread queue.
// The gma profile is the shipped one made predictable: every load fills after 0.5 s, the SDK
// starts in 0.2 s and full-screen ads count down 2 s.
class AdmobFixture : public ::testing::Test {
protected:
    // Length of one frame in seconds. Reports are handled on frames, so a delay takes effect on
    // the first frame at or after its end.
    static constexpr double FRAME = 0.05;

    // The adapter's start state is static and outlives any one adapter. A start left over from an
    // earlier test would make the next one count as a second start, so it is cleared before and
    // after each test.
    AdmobFixture() { AdmobImplementation::ResetStateForTests(); }
    ~AdmobFixture() override {
        // The adapter goes before the SDKs it uses, and they go before the environment they were
        // built on. Doing this in the body, and not leaving it to the members, lets the static
        // state be cleared once the adapter is gone.
        adapter.reset();
        sdk.reset();
        ump.reset();
        environment.reset();
        AdmobImplementation::ResetStateForTests();
    }

    // `overrides` are "gma.key.path=value" lines laid over the predictable profile.
    void Build(const std::vector<std::string>& overrides = {}, SandboxScheduler::Timing timing = SandboxScheduler::Timing::Manual,
               SandboxScheduler::Threading threading = SandboxScheduler::Threading::Inline) {
        nlohmann::json gma = ShippedProfile("gma");
        gma["init"]["latency"] = {0.2, 0.2};
        for (auto& [kind, behaviour] : gma["ads"].items()) {
            behaviour["fill"] = 1.0;
            // Both ends of the range are equal, which leaves nothing to chance.
            behaviour["latency"] = {0.5, 0.5};
            if (kind != "banner") {
                behaviour["seconds"] = 2.0;
            }
        }
        SandboxProfileSet profiles;
        profiles.Put("gma", {gma, "test gma", ""});
        profiles.Put("ump", {ShippedProfile("ump"), "test ump", ""});
        // Applied after the predictable values, so an override wins over them. A line that is not
        // accepted fails the test and is printed, since a mistyped key would otherwise go
        // unnoticed.
        for (const std::string& line : overrides) {
            EXPECT_TRUE(profiles.ApplyOverride(line)) << line;
        }
        SandboxSettings settings;
        settings.timing = timing;
        settings.threading = threading;
        // A fixed seed repeats the same random choices in each run.
        settings.seed = 7;
        settings.deviceLocale = "en_US";
        // The text callback returns its English argument, so window texts can be compared with
        // literals.
        auto overlay = std::make_unique<TestAdOverlay>(
            *world, [](std::string_view, std::string_view english) { return std::string(english); });
        // Taken before the overlay is moved into the environment on the next line. The pointer
        // owns nothing and is valid only as long as the environment lives.
        presenter = overlay.get();
        environment = std::make_unique<SandboxEnvironment>(*world, std::move(profiles), settings, std::move(overlay));
        ump = std::make_unique<UmpSdk>(*environment, folder.Path());
        sdk = std::make_unique<GoogleMobileAds::MobileAds>(*environment, nullptr);
        // The adapter is constructed from the container alone, so these bindings have to exist
        // before one is created.
        container.Bind<FixedConfig>().As<IAppConfigProvider>().FromInstance(config);
        container.Bind<GlobalCoroutinePlayer>().AsSelf().FromInstance(player);
        container.Bind<MainThreadDispatcher>().As<IMainThreadExecutor>().FromInstance(dispatcher);
        container.Bind<FixedReachability>().As<IReachability>().FromInstance(reachability);
        container.Bind<UmpSdk>().AsSelf().FromInstance(*ump);
        container.Bind<GoogleMobileAds::MobileAds>().AsSelf().FromInstance(*sdk);
    }

    // The consent SDK learns that no consent is needed here, so ads may be requested.
    void AllowAds() {
        ConsentRequestParameters parameters;
        parameters.consentDebugSettings.debugGeography = DebugGeography::NotEEA;
        ump->RequestConsentInfoUpdate(parameters, [](std::optional<FormError>) {});
        Step(1.0);
        // A failed assertion leaves only this method, not the calling test, which then goes on
        // without consent.
        ASSERT_TRUE(ump->CanRequestAds());
    }

    // Builds, allows ads and starts an adapter for `kinds`, then lets every first load finish.
    AdmobImplementation& Start(const std::vector<AdsType>& kinds, const std::vector<std::string>& overrides = {}) {
        Build(overrides);
        AllowAds();
        adapter = std::make_unique<AdmobImplementation>(container);
        adapter->Init(kinds);
        // The SDK start takes 0.2 s and a load 0.5 s, so the first loads are done after about 0.7
        // s.
        Step(1.0);
        return *adapter;
    }

    void Step(double seconds) {
        // Sums of 0.05 are not exact, and the small tolerance keeps a total just below the target
        // from adding a frame. Step(0.25) runs 5 frames; a time that is no multiple of a frame is
        // rounded up, so Step(0.02) runs one.
        for (double done = 0.0; done < seconds - 1e-9; done += FRAME) {
            world->Step(FRAME);
        }
    }

    // The full-screen test ad on screen, if any.
    TestAdWindow* Window() const {
        SceneObject* root = world->Find(TestAdOverlay::ROOT_NAME);
        if (root == nullptr) {
            return nullptr;
        }
        for (TestAdWindow* window : root->GetComponentsInChildren<TestAdWindow>()) {
            // A window that was destroyed can still be found in the tree, so it is skipped and
            // does not count as on screen.
            if (!window->GetSceneObject().IsDestroyed()) {
                return window;
            }
        }
        return nullptr;
    }
    // A missing window, child or text component gives an empty string, so a test fails on the
    // comparison and not on a null pointer.
    std::string WindowText(const std::string& child) const {
        TestAdWindow* window = Window();
        SceneObject* found = window != nullptr ? window->GetSceneObject().FindChild(child) : nullptr;
        Text* text = found != nullptr ? found->GetComponent<Text>() : nullptr;
        return text != nullptr ? text->GetText() : std::string();
    }
    // Lets the countdown run out (granting a reward that comes before the close), then closes.
    void WatchAndClose() {
        // The countdown lasts 2 s; the extra 0.1 s is two frames of margin.
        Step(2.1);
        TestAdWindow* window = Window();
        ASSERT_NE(window, nullptr);
        window->Close();
    }

    // Declared first and so destroyed last: it still captures what the other members log while
    // they are torn down.
    LogCapture log;
    dressup_test::TempDir folder;
    // The container, the player and the dispatcher are initialised from the world, so it must stay
    // declared above them.
    std::unique_ptr<World> world = World::CreateManual();
    DiContainer container{*world};
    GlobalCoroutinePlayer& player = world->CreateObject("Player").AddComponent<GlobalCoroutinePlayer>();
    MainThreadDispatcher& dispatcher = world->CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
    FixedConfig config;
    FixedReachability reachability;
    TestAdOverlay* presenter = nullptr;
    std::unique_ptr<SandboxEnvironment> environment;
    std::unique_ptr<UmpSdk> ump;
    std::unique_ptr<GoogleMobileAds::MobileAds> sdk;
    std::unique_ptr<AdmobImplementation> adapter;
};

}  // namespace admob_test
