/*
 * Sets up the Unity Ads and Kidoz adapters with their sandbox SDKs, a dependency container and a
 * manually stepped world. The constructor only registers how things are made; the sandbox
 * environment is built when an SDK is first needed. Profiles and UseRealThreads must therefore be
 * called before StartUnity or StartKidoz. After that a test steps frames and closes ads through
 * presenter.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/kidoz/KidozImplementation.h"
#include "ads/unityads/UnityAdsImplementation.h"
#include "app/core/GlobalCoroutinePlayer.h"
#include "app/core/IAppConfigProvider.h"
#include "app/core/MainThreadDispatcher.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/services/FixedReachability.h"
#include "platform/engine/services/Resources.h"
#include "platform/kidoz/KidozSdk.h"
#include "platform/sandbox/SandboxEnvironment.h"
#include "platform/unityads/UnityAdsSdk.h"
#include "tests/sandbox/RecordingAdPresenter.h"
#include "tests/support/LogCapture.h"

namespace ads_test {

class ConfigProvider final : public IAppConfigProvider {
public:
    ::AppConfig config;
    // Returns the public field by reference, so a test can change config after the container was
    // set up. The type is written ::AppConfig because this method's name hides it inside the
    // class.
    const ::AppConfig& AppConfig() const override { return config; }
};

// The network adapters over their sandbox SDKs on a manual timeline with every report run inline,
// on the shipped profiles with the test's overrides, and a presenter the test closes ads on.
class SandboxNetworkFixture : public ::testing::Test {
public:
    static constexpr const char* SECURITY_TOKEN = "kidoz-token-7f3a91";
    static constexpr double FRAME = 0.05;

    SandboxNetworkFixture() {
        // Clears the adapters' static state, which would otherwise carry over from an earlier test
        // in the same process.
        UnityAdsImplementation::ResetStateForTests();
        KidozImplementation::ResetStateForTests();
        MobileStoreConfig store;
        store.UnityAds_gameId = "unity-game-1";
        store.UnityAds_idInterstitial = "Interstitial_Android";
        store.UnityAds_idReward = "Rewarded_Android";
        store.UnityAds_idBanner = "Banner_Android";
        store.Kidoz_publisherId = "kidoz-publisher-1";
        store.Kidoz_securityToken = SECURITY_TOKEN;
        provider.config.MobileStoreConfigs = std::map<StoreId, MobileStoreConfig>{{StoreId::STORE_GOOGLEPLAY, store}};
        container.Bind<ConfigProvider>().As<IAppConfigProvider>().FromInstance(provider);
        container.Bind<GlobalCoroutinePlayer>().AsSelf().FromNewComponentOnNewObject();
        container.Bind<MainThreadDispatcher>().As<IMainThreadExecutor>().FromNewComponentOnNewObject();
        container.Bind<FixedReachability>().As<IReachability>().FromInstance(reachability);
        container.Bind<Screen>().AsSelf().FromInstance(screen);
        // A factory and not an instance: Environment() runs only when the SDK is first resolved,
        // which leaves a test time to set its overrides.
        container.Bind<UnityAdsSdk>().AsSelf().FromFactory(
            [this](DiContainer&) { return std::make_unique<UnityAdsSdk>(Environment()); });
        container.Bind<KidozSdk>().AsSelf().FromFactory(
            [this](DiContainer&) { return std::make_unique<KidozSdk>(Environment()); });
        // Lets components created in the world get their dependencies from this container.
        world->SetInstanceResolver(&container);
    }
    ~SandboxNetworkFixture() override {
        // The adapters go first, while the world and the container they were started with still
        // exist.
        unity.reset();
        kidoz.reset();
        world->Shutdown();
    }

    // Profile overrides ("kidoz.ads.rewarded.reward=\"afterClose\"") apply to SDKs made after this.
    void Profiles(std::vector<std::string> overrides, std::uint32_t seed = 7) {
        _overrides = std::move(overrides);
        _seed = seed;
    }
    // The SDKs report on their own worker threads in real time, as on a device.
    void UseRealThreads() { _realThreads = true; }
    SandboxEnvironment& Environment() {
        if (_environment == nullptr) {
            SandboxSettings settings;
            // Timing and threading switch together: stepped time with reports run inline, or real
            // time with a worker thread.
            settings.timing = _realThreads ? SandboxScheduler::Timing::RealTime : SandboxScheduler::Timing::Manual;
            settings.threading = _realThreads ? SandboxScheduler::Threading::Worker : SandboxScheduler::Threading::Inline;
            settings.seed = _seed;
            settings.profiles.overrides = _overrides;
            auto recording = std::make_unique<RecordingAdPresenter>();
            // The environment takes ownership on the next statement, so this plain pointer is kept
            // for tests. It is null until the first call and valid as long as the environment
            // lives.
            presenter = recording.get();
            _environment = std::make_unique<SandboxEnvironment>(*world, SandboxEnvironment::LoadProfiles(resources, settings),
                                                                settings, std::move(recording));
        }
        return *_environment;
    }

    UnityAdsImplementation& StartUnity(std::vector<AdsType> kinds = {AdsType::Banner, AdsType::Interstitial, AdsType::Reward}) {
        unity = std::make_unique<UnityAdsImplementation>(container);
        unity->Init(kinds);
        return *unity;
    }
    KidozImplementation& StartKidoz(std::vector<AdsType> kinds = {AdsType::Banner, AdsType::Interstitial, AdsType::Reward}) {
        kidoz = std::make_unique<KidozImplementation>(container);
        kidoz->Init(kinds);
        return *kidoz;
    }

    void Run(double seconds) {
        // 0.05 has no exact binary form, so the sum may end just short of the goal; the small
        // margin prevents an extra frame. Run(0.2) steps four frames.
        for (double passed = 0.0; passed < seconds - 1e-9; passed += FRAME) {
            world->Step(FRAME);
        }
    }
    // Frames until `done` holds, at most `seconds` of them.
    template <class Predicate>
    bool RunUntil(Predicate done, double seconds = 30.0) {
        for (double passed = 0.0; passed < seconds; passed += FRAME) {
            if (done()) {
                return true;
            }
            world->Step(FRAME);
        }
        // The loop tests before each step, so the last frame's effect is checked here.
        return done();
    }

    LogCapture log;
    std::unique_ptr<World> world = World::CreateManual();
    // Built from the world, so it must be declared after it.
    DiContainer container{*world};
    ConfigProvider provider;
    FixedReachability reachability;
    Screen screen;
    Resources resources{std::filesystem::path(DRESSUP_SOURCE_DIR) / "resources"};
    RecordingAdPresenter* presenter = nullptr;
    std::unique_ptr<UnityAdsImplementation> unity;
    std::unique_ptr<KidozImplementation> kidoz;

private:
    std::vector<std::string> _overrides;
    std::uint32_t _seed = 7;
    bool _realThreads = false;
    std::unique_ptr<SandboxEnvironment> _environment;
};

}  // namespace ads_test
