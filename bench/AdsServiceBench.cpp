#include <benchmark/benchmark.h>

#include "ads/core/ADummyAdsImplementation.h"
#include "ads/core/AdsService.h"
#include "ads/core/IRemotePriorityProcess.h"
#include "app/core/GlobalCoroutinePlayer.h"
#include "app/core/IAppConfigProvider.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"
#include "tests/ads/KeepAllPriority.h"

namespace {

// A network whose banner is ready and showing, so every re-check walks the whole list.
class BannerSource final : public ADummyAdsImplementation {
public:
    // The index makes each id distinct, network0 to network9 in this benchmark, so no two sources
    // share a priority id.
    explicit BannerSource(int index) : _id("network" + std::to_string(index)) {}
    std::string ImplId() const override { return _id; }
    std::string PriorityId() const override { return _id; }
    void ShowBanner() override { _showing = true; }
    void HideBanner() override { _showing = false; }
    bool IsReadyForShow(AdsType adsType) const override { return adsType == AdsType::Banner; }
    // Reports the flag set by ShowBanner and cleared by HideBanner, so a source counts as running
    // only after the service has shown it.
    bool IsExecutionNow(AdsType adsType) const override { return adsType == AdsType::Banner && _showing; }

private:
    std::string _id;
    bool _showing = false;
};

class EveryFrameConfig final : public IAppConfigProvider {
public:
    // The empty braces give a store configuration made of defaults; its BannerCheckDelaySeconds of
    // 0 asks for the most frequent re-check.
    EveryFrameConfig() { _config.MobileStoreConfigs = std::map<StoreId, MobileStoreConfig>{{StoreId::STORE_GOOGLEPLAY, {}}}; }
    const ::AppConfig& AppConfig() const override { return _config; }

private:
    ::AppConfig _config;
};

// Banner re-checks every other frame (a delay of 0 s), the service's heaviest steady state.
void BM_AdsServiceFrameWithTenUsedSources(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    auto world = World::CreateManual();
    DiContainer container(*world);
    EveryFrameConfig config;
    dressup_test::KeepAllPriority priority;
    container.Bind<EveryFrameConfig>().As<IAppConfigProvider>().FromInstance(config);
    container.Bind<dressup_test::KeepAllPriority>().As<IRemotePriorityProcess>().FromInstance(priority);
    container.Bind<GlobalCoroutinePlayer>().AsSelf().FromNewComponentOnNewObject();
    world->SetInstanceResolver(&container);
    AdsService& service = world->CreateObject("AdsService").AddComponent<AdsService>();
    std::vector<std::unique_ptr<IAdsImplementation>> sources;
    for (int i = 0; i < 10; ++i) {
        sources.push_back(std::make_unique<BannerSource>(i));
    }
    service.SetImplementations(std::move(sources));
    service.Init({AdsType::Banner});
    service.ShowBanners();
    // The first step takes the work of starting up, so the timed loop does not include it.
    world->Step(1.0 / 60.0);
    for (auto _ : state) {
        world->Step(1.0 / 60.0);
    }
    Log::SetStderrEnabled(true);
}
BENCHMARK(BM_AdsServiceFrameWithTenUsedSources)->Unit(benchmark::kNanosecond);

// The same world without the service, to tell the service's share from the frame's own cost.
void BM_EmptyFrame(benchmark::State& state) {
    // One object without added components keeps the world from being wholly empty. The step length
    // is the same as above, so the two times can be subtracted.
    auto world = World::CreateManual();
    world->CreateObject("Nothing");
    for (auto _ : state) {
        world->Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kNanosecond);

}  // namespace
