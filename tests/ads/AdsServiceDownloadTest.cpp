/*
 * Drives the ads service together with the real priority process, while web requests, reachability
 * and the store configuration are supplied by the test. A test scripts an answer (or none), starts
 * the service, steps the world until the process logs that it is done, and then reads the order of
 * the sources in use. One case takes the order from the downloaded file, the other from the copy
 * in the resources folder.
 */
#include <gtest/gtest.h>

#include "ads/core/AdsService.h"
#include "ads/core/RemotePriorityAndDisabling.h"
#include "app/core/GlobalCoroutinePlayer.h"
#include "app/core/IAppConfigProvider.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/core/World.h"
#include "platform/engine/services/ApplicationInfo.h"
#include "platform/engine/services/FixedReachability.h"
#include "platform/engine/services/Resources.h"
#include "tests/ads/RecordingAdsImplementation.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedWebRequests.h"
#include "tests/support/TempDir.h"

namespace ads_download_test {

using ads_test::RecordingAdsImplementation;
using ads_test::RecordingHouseAds;

// Holds a default entry for STORE_GOOGLEPLAY, because the service cannot be constructed when the
// current mobile store has no entry.
class StoreConfig final : public IAppConfigProvider {
public:
    StoreConfig() { _config.MobileStoreConfigs = std::map<StoreId, MobileStoreConfig>{{StoreId::STORE_GOOGLEPLAY, {}}}; }
    const ::AppConfig& AppConfig() const override { return _config; }

private:
    ::AppConfig _config;
};

// Separates the two ids of a source: the priority file lists the priority id, while the log lines
// and UsedIds show the implementation id.
class NamedSource final : public RecordingAdsImplementation {
public:
    NamedSource(std::string implId, std::string priorityId)
        : RecordingAdsImplementation(std::move(priorityId)), _implId(std::move(implId)) {}
    std::string ImplId() const override { return _implId; }

private:
    std::string _implId;
};

// The ads service with the real priority process; the priority file is answered by the test.
class AdsServiceDownload : public ::testing::Test {
protected:
    // The bindings and the resolver must be in place before AddComponent, since the service needs
    // its configuration while it is being constructed. Init comes last because it works on the
    // sources handed over just before it.
    void StartService(const std::string& serverUri) {
        RemotePrioritySettings settings;
        settings.serverUri = serverUri;
        _priority = std::make_unique<RemotePriorityAndDisabling>(_requests, _reachability, _app, _resources, settings);
        _container.Bind<StoreConfig>().As<IAppConfigProvider>().FromInstance(_config);
        _container.Bind<RemotePriorityAndDisabling>().As<IRemotePriorityProcess>().FromInstance(*_priority);
        _container.Bind<GlobalCoroutinePlayer>().AsSelf().FromNewComponentOnNewObject();
        _world->SetInstanceResolver(&_container);
        _service = &_world->CreateObject("AdsService").AddComponent<AdsService>();
        std::vector<std::unique_ptr<IAdsImplementation>> sources;
        // This build order matches neither expected result, so a service that ignored the priority
        // list would fail both tests.
        sources.push_back(std::make_unique<NamedSource>("Admob", "admob"));
        sources.push_back(std::make_unique<NamedSource>("Kidoz", "kidoz_standalone"));
        sources.push_back(std::make_unique<NamedSource>("UnityAds", "unityads_standalone"));
        // House ads appear in neither priority list, yet both tests expect them last in the used
        // set.
        sources.push_back(std::make_unique<RecordingHouseAds>("backfill"));
        _service->SetImplementations(std::move(sources));
        _service->Init({AdsType::Banner, AdsType::Interstitial, AdsType::Reward});
    }

    // Gives up after 600 frames of 0.016 s, which is 9.6 s of world time, so a process that never
    // finishes fails the test instead of hanging it.
    bool RunUntilDone() {
        for (int frame = 0; frame < 600 && !_log.Contains("RemotePriority.Process DONE"); ++frame) {
            _world->Step(0.016);
        }
        return _log.Contains("RemotePriority.Process DONE");
    }

    std::vector<std::string> UsedIds() const {
        std::vector<std::string> ids;
        for (IAdsImplementation* implementation : _service->UsedImplementations()) {
            ids.push_back(implementation->ImplId());
        }
        return ids;
    }

    LogCapture _log;
    TempDir _dir;
    // Members are built in the order they are declared: the container and the scripted requests
    // take the world, and the application info takes the folder, so those two must stay above
    // their users.
    std::unique_ptr<World> _world = World::CreateManual();
    DiContainer _container{*_world};
    StoreConfig _config;
    ScriptedWebRequests _requests{_world->GetTime()};
    FixedReachability _reachability{NetworkReachability::ReachableViaLocalAreaNetwork};
    ApplicationInfo _app{ApplicationInfo::Settings{"test.app", "1", "Test", "Tester", _dir.Path() / "data"}};
    Resources _resources{std::filesystem::path(DRESSUP_SOURCE_DIR) / "resources"};
    std::unique_ptr<RemotePriorityAndDisabling> _priority;
    AdsService* _service = nullptr;
};

TEST_F(AdsServiceDownload, DownloadedOrderPutsUnityAdsFirstAndRemovesTheRest) {
    // The answer arrives after 0.3 s, about 19 frames. It names unityads_standalone before admob
    // and leaves out kidoz_standalone, hence two sources used, one removed, and house ads added
    // behind them.
    _requests.Serve("http://priority.test/ads/dressup_ads.json",
                    ScriptedWebRequests::Answer::Http(200, R"({"ads_priority": ["unityads_standalone", "admob"]})", 0.3));
    ASSERT_TRUE(_app.EnsureDataFolder());
    StartService("http://priority.test/ads/");

    ASSERT_TRUE(RunUntilDone());

    EXPECT_TRUE(_log.Contains("RemotePriority - APPLY: (2) ["));
    EXPECT_TRUE(_log.Contains("RemotePriority - USED: (2) [UnityAds, Admob, ]"));
    EXPECT_TRUE(_log.Contains("RemotePriority - REMOVED: (1) [Kidoz, ]"));
    EXPECT_EQ(UsedIds(), (std::vector<std::string>{"UnityAds", "Admob", "backfill"}));
}

TEST_F(AdsServiceDownload, ServerDownFallsBackToTheBuiltInCopy) {
    ASSERT_TRUE(_app.EnsureDataFolder());
    StartService("http://unreachable.test/ads/");  // nothing scripted answers there

    ASSERT_TRUE(RunUntilDone());

    EXPECT_TRUE(_log.Contains("RemotePriority - DOWNLOAD ERROR: request.result="));
    EXPECT_EQ(UsedIds(), (std::vector<std::string>{"Admob", "UnityAds", "Kidoz", "backfill"}))
        << "the built-in copy lists admob, unityads_standalone, kidoz_standalone";
}

}  // namespace ads_download_test
