/*
 * Measures what one frame costs the ads service once it has settled, with a house banner alone and
 * with AdMob in front of it. Both benchmarks share one routine that builds a manual-clock world,
 * binds the services the adapter needs and starts the sandboxed consent and ads SDKs. It then lets
 * the ads load before the timed loop starts. The difference between the two results is the cost of
 * the AdMob adapter together with its SDK's timeline. Setup and teardown stay outside the timed
 * loop.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ads/admob/AdmobImplementation.h"
#include "ads/core/ADummyAdsImplementation.h"
#include "ads/core/AdsService.h"
#include "ads/core/IHouseAdSource.h"
#include "ads/core/IRemotePriorityProcess.h"
#include "app/core/GlobalCoroutinePlayer.h"
#include "app/core/IAppConfigProvider.h"
#include "app/core/MainThreadDispatcher.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/ScreenDrawables.h"
#include "platform/engine/services/FixedReachability.h"
#include "platform/engine/ui/TextRasterizer.h"
#include "platform/gma/MobileAds.h"
#include "platform/sandbox/SandboxEnvironment.h"
#include "platform/sandbox/TestAdOverlay.h"
#include "platform/ump/UmpSdk.h"
#include "tests/ads/KeepAllPriority.h"

namespace {

// A house source whose banner is ready and shows, as the back-fill's does.
class HouseBanner final : public ADummyAdsImplementation, public IHouseAdSource {
public:
    std::string ImplId() const override { return "BackFill"; }
    void ShowBanner() override { _showing = true; }
    void HideBanner() override { _showing = false; }
    // Ready for banners alone, so the house source cannot stand in for a full-screen ad that AdMob
    // failed to load.
    bool IsReadyForShow(AdsType adsType) const override { return adsType == AdsType::Banner; }
    bool IsExecutionNow(AdsType adsType) const override { return adsType == AdsType::Banner && _showing; }

private:
    bool _showing = false;
};

// Serves a fixed configuration from memory, so the result does not depend on a configuration
// document.
class Config final : public IAppConfigProvider {
public:
    Config() {
        // Fields not set here keep their defaults. BannerCheckDelaySeconds stays 0, which gives
        // the banner re-check every other frame.
        MobileStoreConfig store;
        store.Admob_idInterstitial = "bench/interstitial";
        store.Admob_idReward = "bench/rewarded";
        store.Admob_idRewardInterstitial = "bench/rewarded-interstitial";
        store.Admob_idBanner = "bench/banner";
        store.Admob_idAppopen = "bench/app-open";
        store.Admob_useAppOpen = true;
        // The key matches the store TargetStore falls back to when no store macro is defined; a
        // build for another store would find no entry of its own here.
        _config.MobileStoreConfigs = std::map<StoreId, MobileStoreConfig>{{StoreId::STORE_GOOGLEPLAY, store}};
    }
    const ::AppConfig& AppConfig() const override { return _config; }

private:
    ::AppConfig _config;
};

// Reads the sandbox profile from the source tree. A file that is missing or malformed makes parse
// throw, so the benchmark stops instead of running on an empty profile.
nlohmann::json Profile(const std::string& sdk) {
    std::ifstream file(std::filesystem::path(DRESSUP_SOURCE_DIR) / "resources/Sandbox" / (sdk + ".json"));
    nlohmann::json profile = nlohmann::json::parse(file);
    if (sdk == "gma") {
        // A fill of 1.0 for each ad kind takes chance out of loading; an unfilled unit would fail
        // the readiness checks below.
        for (auto& [kind, behaviour] : profile["ads"].items()) {
            behaviour["fill"] = 1.0;
        }
    }
    return profile;
}

// The ads service in its steady state on the manual clock: the banner re-checked every other
// frame, with only the house source, or with AdMob in front of it and its five units loaded
// (the banner showing), the SDK's timeline moved every frame.
void RunServiceFrames(benchmark::State& state, bool withAdmob) {
    // Writing log lines to stderr would be timed along with the frames. The switch is global, so
    // it is turned back on at the end.
    Log::SetStderrEnabled(false);
    // The library may call this function several times in one process, and each call should start
    // from a fresh adapter state.
    AdmobImplementation::ResetStateForTests();
    auto world = World::CreateManual();
    DiContainer container(*world);
    Config config;
    dressup_test::KeepAllPriority priority;
    FixedReachability reachability;
    Screen screen;
    ScreenDrawables drawables;
    Input input;
    // The process id keeps benchmarks running side by side out of each other's folder. Calls
    // within one process share the name, which is why the folder is removed at the end.
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("dressup-bench-" + std::to_string(::getpid()));
    container.Bind<Config>().As<IAppConfigProvider>().FromInstance(config);
    container.Bind<dressup_test::KeepAllPriority>().As<IRemotePriorityProcess>().FromInstance(priority);
    container.Bind<FixedReachability>().As<IReachability>().FromInstance(reachability);
    container.Bind<Screen>().AsSelf().FromInstance(screen);
    container.Bind<ScreenDrawables>().AsSelf().FromInstance(drawables);
    container.Bind<Input>().AsSelf().FromInstance(input);
    container.Bind<TextRasterizer>().AsSelf().FromNew();
    container.Bind<GlobalCoroutinePlayer>().AsSelf().FromNewComponentOnNewObject();
    container.Bind<MainThreadDispatcher>().As<IMainThreadExecutor>().FromNewComponentOnNewObject();
    // Set before the service's object is created, so that its dependencies can be resolved from
    // the bindings above.
    world->SetInstanceResolver(&container);

    SandboxProfileSet profiles;
    profiles.Put("gma", {Profile("gma"), "bench gma", ""});
    profiles.Put("ump", {Profile("ump"), "bench ump", ""});
    SandboxSettings settings;
    // Manual timing, inline threading and a fixed seed tie the SDK's work to the world's steps and
    // make runs repeatable.
    settings.timing = SandboxScheduler::Timing::Manual;
    settings.threading = SandboxScheduler::Threading::Inline;
    settings.seed = 3;
    settings.deviceLocale = "en_US";
    SandboxEnvironment environment(
        *world, std::move(profiles), settings,
        std::make_unique<TestAdOverlay>(*world, [](std::string_view, std::string_view english) { return std::string(english); }));
    UmpSdk ump(environment, data);
    ConsentRequestParameters parameters;
    // Placing the device outside the EEA keeps a consent form from standing between the start and
    // the first ad request.
    parameters.consentDebugSettings.debugGeography = DebugGeography::NotEEA;
    ump.RequestConsentInfoUpdate(parameters, [](std::optional<FormError>) {});
    GoogleMobileAds::MobileAds sdk(environment, &screen);
    container.Bind<UmpSdk>().AsSelf().FromInstance(ump);
    container.Bind<GoogleMobileAds::MobileAds>().AsSelf().FromInstance(sdk);
    // Sixty steps are one second on the manual clock, time for the consent update and the SDK to
    // settle before the service asks for ads.
    for (int frame = 0; frame < 60; ++frame) {
        world->Step(1.0 / 60.0);
    }

    SceneObject& serviceObject = world->CreateObject("AdsService");
    AdsService& service = serviceObject.AddComponent<AdsService>();
    std::vector<std::unique_ptr<IAdsImplementation>> sources;
    // The raw pointer is for the checks below. Moving the unique_ptr into the list hands over
    // ownership but leaves the object at the same address.
    AdmobImplementation* admob = nullptr;
    if (withAdmob) {
        auto made = std::make_unique<AdmobImplementation>(container);
        admob = made.get();
        sources.push_back(std::move(made));
    }
    sources.push_back(std::make_unique<HouseBanner>());
    service.SetImplementations(std::move(sources));
    // App-open ads are not in this list although the check below expects one; the configuration
    // switches them on through Admob_useAppOpen.
    service.Init({AdsType::Banner, AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial});
    service.ShowBanners();
    // 600 steps are ten seconds on the manual clock, spent here so that loading falls outside the
    // measurement.
    for (int frame = 0; frame < 600; ++frame) {
        world->Step(1.0 / 60.0);
    }
    if (admob != nullptr) {
        for (AdsType kind :
             {AdsType::Banner, AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial, AdsType::AppOpen}) {
            // The banner is left out because it should be on screen by now; it is checked by
            // IsExecutionNow instead.
            if (!admob->IsReadyForShow(kind) && kind != AdsType::Banner) {
                // SkipWithError does not return. The timed loop then runs no iterations, and the
                // teardown below still happens.
                state.SkipWithError("an AdMob unit did not load");
            }
        }
        if (!admob->IsExecutionNow(AdsType::Banner)) {
            state.SkipWithError("the AdMob banner is not showing");
        }
    }
    for (auto _ : state) {
        world->Step(1.0 / 60.0);
    }
    // The adapter goes before the SDK it holds.
    world->Destroy(serviceObject);
    // This step runs while the SDK objects and the container are still alive, since they are
    // locals that end only with the function.
    world->Step(1.0 / 60.0);
    Log::SetStderrEnabled(true);
    std::error_code ignored;
    // The error_code overload keeps a failed removal, or a folder that was never made, from
    // throwing.
    std::filesystem::remove_all(data, ignored);
}

void BM_AdsServiceFrameHouseAdsOnly(benchmark::State& state) { RunServiceFrames(state, false); }
BENCHMARK(BM_AdsServiceFrameHouseAdsOnly)->Unit(benchmark::kNanosecond);

void BM_AdsServiceFrameWithAdmobFiveUnitsLive(benchmark::State& state) { RunServiceFrames(state, true); }
BENCHMARK(BM_AdsServiceFrameWithAdmobFiveUnitsLive)->Unit(benchmark::kNanosecond);

}  // namespace
