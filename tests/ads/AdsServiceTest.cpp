/*
 * Tests the ads service step by step with recording sources and a priority process that the test
 * itself finishes or times out. The fixture binds the dependencies, creates the service with two
 * networks and house ads, and leaves the networks waiting until a test calls TimeOut or Finish on
 * the scripted priority. From there the tests set which kinds a source has ready, make requests,
 * end the ads by hand and read the calls the sources recorded. The tests at the end build their
 * own world for stores with other configuration needs.
 */
#include "ads/core/AdsService.h"

#include <gtest/gtest.h>

#include "ads/core/IRemotePriorityProcess.h"
#include "app/core/GlobalCoroutinePlayer.h"
#include "app/core/IAppConfigProvider.h"
#include "app/core/TargetStore.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "tests/ads/RecordingAdsImplementation.h"
#include "tests/support/LogCapture.h"

namespace {

using ads_test::RecordingAdsImplementation;
using ads_test::RecordingHouseAds;

// The timing tests calculate with these values: 10 s between interstitials and 5 s between banner
// re-checks. The configuration is public so that a test can take the store entry away.
class FixedConfig final : public IAppConfigProvider {
public:
    FixedConfig() {
        MobileStoreConfig store;
        store.InterstitialColdownSeconds = 10;
        store.BannerCheckDelaySeconds = 5;
        _config.MobileStoreConfigs = std::map<StoreId, MobileStoreConfig>{{StoreId::STORE_GOOGLEPLAY, store}};
    }
    const ::AppConfig& AppConfig() const override { return _config; }
    ::AppConfig _config;
};

// Stands in for the download: the test decides when it times out and what it keeps.
class ScriptedPriority final : public IRemotePriorityProcess {
public:
    // Starts no routine: it keeps the offered sources and both callbacks and returns an empty
    // handle. Nothing happens until the test calls TimeOut or Finish, which therefore need an
    // earlier Process call.
    RoutineHandle Process(std::vector<IAdsImplementation*> all, Component& corPlayer, std::function<void()> onTimeOut,
                          std::function<void(RemotePriorityResult)> onFinish) const override {
        (void)corPlayer;
        _all = std::move(all);
        _onTimeOut = std::move(onTimeOut);
        _onFinish = std::move(onFinish);
        return {};
    }
    void TimeOut() { _onTimeOut(); }
    // Keeps the sources with these ids, in this order.
    void Finish(const std::vector<std::string>& keep) {
        // The outer loop runs over the ids, so the used sources follow the order of the list and
        // not the order offered. With admob and unityads_standalone offered and only
        // "unityads_standalone" kept, used holds the second source and removed holds the first. An
        // id that matches no source adds nothing.
        RemotePriorityResult result;
        result.applied = true;
        for (const std::string& id : keep) {
            for (IAdsImplementation* implementation : _all) {
                if (implementation->PriorityId() == id) {
                    result.used.push_back(implementation);
                }
            }
        }
        for (IAdsImplementation* implementation : _all) {
            if (std::find(keep.begin(), keep.end(), implementation->PriorityId()) == keep.end()) {
                result.removed.push_back(implementation);
            }
        }
        _onFinish(std::move(result));
    }
    std::size_t Offered() const { return _all.size(); }

private:
    // Mutable because Process is const in the interface but has to remember its arguments here.
    mutable std::vector<IAdsImplementation*> _all;
    mutable std::function<void()> _onTimeOut;
    mutable std::function<void(RemotePriorityResult)> _onFinish;
};

class AdsServiceTest : public ::testing::Test {
protected:
    AdsServiceTest() {
        _container.Bind<FixedConfig>().As<IAppConfigProvider>().FromInstance(_config);
        _container.Bind<ScriptedPriority>().As<IRemotePriorityProcess>().FromInstance(_priority);
        _container.Bind<Input>().AsSelf().FromInstance(_input);
        _container.Bind<GlobalCoroutinePlayer>().AsSelf().FromNewComponentOnNewObject();
        _world->SetInstanceResolver(&_container);
    }
    // The audio pause is static and outlives the world, so a test that stops with an ad open would
    // otherwise leave the next one starting with paused audio.
    ~AdsServiceTest() override { AudioListener::SetPause(false); }

    // Sources in build order: two networks, then house ads.
    AdsService& MakeService() {
        _service = &_world->CreateObject("AdsService").AddComponent<AdsService>();
        std::vector<std::unique_ptr<IAdsImplementation>> sources;
        auto admob = std::make_unique<RecordingAdsImplementation>("admob");
        auto unity = std::make_unique<RecordingAdsImplementation>("unityads_standalone");
        auto house = std::make_unique<RecordingHouseAds>("backfill");
        // The pointers are taken before the sources move into the vector; afterwards the service
        // owns the sources and the fixture only steers them.
        _admob = admob.get();
        _unity = unity.get();
        _house = house.get();
        sources.push_back(std::move(admob));
        sources.push_back(std::move(unity));
        sources.push_back(std::move(house));
        _service->SetImplementations(std::move(sources));
        // Init offers the networks to the scripted priority, so a test may call TimeOut or Finish
        // as soon as MakeService returns.
        _service->Init({AdsType::Banner, AdsType::Interstitial, AdsType::Reward});
        return *_service;
    }

    void Frames(int count, double dt = 0.1) {
        for (int i = 0; i < count; ++i) {
            _world->Step(dt);
        }
    }

    LogCapture _log;
    // The container is built from the world, so the world has to be declared first.
    std::unique_ptr<World> _world = World::CreateManual();
    DiContainer _container{*_world};
    FixedConfig _config;
    ScriptedPriority _priority;
    Input _input;
    AdsService* _service = nullptr;
    RecordingAdsImplementation* _admob = nullptr;
    RecordingAdsImplementation* _unity = nullptr;
    RecordingAdsImplementation* _house = nullptr;
};

TEST_F(AdsServiceTest, HouseAdsStartAtOnceAndNetworksWaitForThePriorityFile) {
    AdsService& service = MakeService();
    EXPECT_EQ(_house->initCount, 1);
    EXPECT_EQ(_house->initTypes, (std::vector<AdsType>{AdsType::Banner, AdsType::Interstitial, AdsType::Reward}));
    EXPECT_EQ(_admob->initCount, 0);
    // Only the two networks are offered; house ads do not depend on the file.
    EXPECT_EQ(_priority.Offered(), 2u);
    EXPECT_EQ(service.UsedImplementations(), (std::vector<IAdsImplementation*>{_house}));
    EXPECT_TRUE(service.IsBannerPaused()) << "banners wait for the game's ShowBanners";

    _priority.Finish({"unityads_standalone"});

    EXPECT_TRUE(_log.Contains("RemotePriority.Process DONE"));
    EXPECT_EQ(service.UsedImplementations(), (std::vector<IAdsImplementation*>{_unity, _house}));
    EXPECT_EQ(service.UnusedImplementations(), (std::vector<IAdsImplementation*>{_admob}));
    EXPECT_EQ(_unity->initCount, 1);
    EXPECT_EQ(_admob->initCount, 0) << "a source the file leaves out is never started";
    // The number counts from the end of the used list: of two sources the first gets 2 and the
    // last gets 1, so a higher number is preferred. A source outside the list, or null, has no
    // priority and throws.
    EXPECT_EQ(service.GetPriority(_unity), 2);
    EXPECT_EQ(service.GetPriority(_house), 1);
    EXPECT_THROW(service.GetPriority(_admob), std::logic_error);
    EXPECT_THROW(service.GetPriority(nullptr), std::logic_error);
}

TEST_F(AdsServiceTest, TimeOutStartsEveryNetworkOnceAndFinishKeepsOnlyTheListedOnes) {
    AdsService& service = MakeService();
    _priority.TimeOut();
    EXPECT_EQ(_admob->initCount, 1);
    EXPECT_EQ(_unity->initCount, 1);
    EXPECT_EQ(service.UsedImplementations().size(), 1u) << "started, but not used before the file is known";

    // Both networks were already started by the time-out, so the unchanged counts of 1 show that
    // finishing does not start them again.
    _priority.Finish({"admob", "unityads_standalone"});

    EXPECT_EQ(_admob->initCount, 1);
    EXPECT_EQ(_unity->initCount, 1);
    EXPECT_EQ(service.UsedImplementations(), (std::vector<IAdsImplementation*>{_admob, _unity, _house}));
}

// A network started at the time-out and then left out by the file is never asked again, so it
// would never learn that app-open ads are paused: it is paused for good and disposed.
TEST_F(AdsServiceTest, ANetworkLeftOutAfterItsTimeOutStartIsStoppedWhileTheKeptOnesRun) {
    AdsService& service = MakeService();
    _priority.TimeOut();
    _priority.Finish({"admob"});
    EXPECT_TRUE(_unity->appOpenPaused);
    EXPECT_EQ(_unity->disposeCount, 1);
    EXPECT_FALSE(_admob->appOpenPaused);
    EXPECT_EQ(_admob->disposeCount, 0);
    // The pause and resume now reach only the network still in use. The one left out keeps its
    // pause, because a Resume passed on to it would let its app-open ads come back.
    service.Pause(AdsType::AppOpen, this);
    service.Resume(AdsType::AppOpen, this);
    EXPECT_TRUE(_unity->appOpenPaused);
    EXPECT_FALSE(_admob->appOpenPaused);
}

// Between the time-out start and the file the started networks are live though not yet used: a
// pause of app-open ads (another full-screen ad coming up) must reach them then, and a network
// the file keeps must agree with the service afterwards. Found by the mediation soak: AdMob's
// app-open ad came up over a house interstitial.
TEST_F(AdsServiceTest, AppOpenPausesReachTheNetworksStartedBeforeThePriorityFileCame) {
    AdsService& service = MakeService();
    _priority.TimeOut();
    service.Pause(AdsType::AppOpen, this);
    EXPECT_TRUE(_admob->appOpenPaused);
    EXPECT_TRUE(_unity->appOpenPaused);
    // The pause was taken before the file came, so the kept network must still be paused once it
    // joins the used list.
    _priority.Finish({"admob"});
    EXPECT_TRUE(_admob->appOpenPaused);
    service.Resume(AdsType::AppOpen, this);
    EXPECT_FALSE(_admob->appOpenPaused);
    EXPECT_TRUE(_unity->appOpenPaused) << "a network left out stays paused";
    service.Pause(AdsType::AppOpen, this);
    EXPECT_TRUE(_admob->appOpenPaused);
}

// Without a time-out the left-out network was never started, so there is nothing to dispose.
TEST_F(AdsServiceTest, ANetworkLeftOutBeforeAnyStartIsNeitherStartedNorDisposed) {
    MakeService();
    _priority.Finish({"admob"});
    EXPECT_EQ(_unity->initCount, 0);
    EXPECT_EQ(_unity->disposeCount, 0);
}

TEST_F(AdsServiceTest, InterstitialCooldownRunsFromTheStartInRealTimeAndIsLoggedInWholeSeconds) {
    AdsService& service = MakeService();
    _priority.Finish({"admob"});
    _admob->ready[AdsType::Interstitial] = true;
    int closes = 0;
    service.ShowInterstitial([&closes] { ++closes; });
    ASSERT_EQ(_admob->calls, (std::vector<std::string>{"ShowInterstitial"}));
    EXPECT_TRUE(service.IsInterstitialOnCooldown());
    _world->GetTime().SetTimeScale(0.0f);  // the cooldown counts real time
    // The cooldown has 10 - 5.3 = 4.7 s left, which the log line shows as 4: the fraction is
    // dropped, not rounded.
    Frames(53);                            // 5.3 s of the 10 s cooldown
    _admob->FinishInterstitial();
    EXPECT_EQ(closes, 1);

    // A request refused by the cooldown still calls its close callback, so a game waiting for it
    // goes on. The source is not asked, and its list of calls stays at one.
    service.ShowInterstitial([&closes] { ++closes; });

    EXPECT_EQ(closes, 2) << "refused at once";
    EXPECT_EQ(_admob->calls.size(), 1u);
    EXPECT_TRUE(_log.Contains("Trying to show Interstitial Ads, but he in a rest. Cooldown (4)."));
    // These 50 frames bring the total to 10.3 s since the first ad was shown. Had the cooldown
    // begun at the close at 5.3 s, it would last until 15.3 s and the next request would be
    // refused.
    Frames(50);
    service.ShowInterstitial(nullptr);
    EXPECT_EQ(_admob->calls.size(), 2u);
}

TEST_F(AdsServiceTest, FullScreenAdPausesAudioAndOtherFullScreenKindsUntilItEnds) {
    AdsService& service = MakeService();
    _priority.Finish({"admob"});
    _admob->ready[AdsType::Interstitial] = true;
    _admob->ready[AdsType::Reward] = true;
    _house->ready[AdsType::Banner] = true;
    service.ShowBanners();
    service.ShowInterstitial(nullptr);

    EXPECT_TRUE(AudioListener::Pause());
    EXPECT_TRUE(service.IsAnyFullscreenAdsShowing());
    EXPECT_TRUE(_admob->appOpenPaused);
    EXPECT_TRUE(_log.Contains("AudioListener.pause = TRUE;"));
    // Starts out empty, so that a reported false can be told apart from no report at all.
    std::optional<bool> rewardResult;
    // The source has a rewarded ad ready; the request fails only because the open interstitial
    // pauses the Reward kind.
    service.ShowReward([&rewardResult](bool rewarded) { rewardResult = rewarded; });
    EXPECT_EQ(rewardResult, false) << "a rewarded request during an interstitial reports false at once";
    EXPECT_TRUE(service.IsBannerShowed()) << "the full-screen start leaves banners alone";

    _admob->FinishInterstitial();

    EXPECT_FALSE(AudioListener::Pause());
    EXPECT_FALSE(service.IsAnyFullscreenAdsShowing());
    EXPECT_FALSE(_admob->appOpenPaused);
    EXPECT_FALSE(service.IsPaused(AdsType::Reward));
    EXPECT_TRUE(_log.Contains("AudioListener.pause = FALSE;"));
}

TEST_F(AdsServiceTest, RewardReportsTheSourcesResultOnceAndNothingReadyReportsFalseAtOnce) {
    AdsService& service = MakeService();
    std::vector<bool> results;
    // The priority file never comes in this test, so house ads are the only source in use, and at
    // this point they have nothing ready.
    service.ShowReward([&results](bool rewarded) { results.push_back(rewarded); });
    EXPECT_EQ(results, (std::vector<bool>{false}));

    _house->ready[AdsType::Reward] = true;
    service.ShowReward([&results](bool rewarded) { results.push_back(rewarded); });
    // Still one result: the second request is answered when its ad finishes, not when it is shown.
    EXPECT_EQ(results.size(), 1u);
    _house->FinishReward(true);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_FALSE(service.IsInterstitialOnCooldown()) << "rewarded ads do not start the interstitial cooldown";
}

TEST_F(AdsServiceTest, KindStaysPausedUntilItsLastSuspenderResumes) {
    AdsService& service = MakeService();
    _house->ready[AdsType::Banner] = true;
    service.ShowBanners();
    ASSERT_TRUE(service.IsBannerShowed());
    // Only the addresses of these two variables matter; they identify the suspenders.
    int first = 0;
    int second = 0;

    service.Pause(AdsType::Banner, &first);
    service.Pause(AdsType::Banner, &second);
    // The repeated pause is logged and not counted, so a single Resume by this suspender is enough
    // further down.
    service.Pause(AdsType::Banner, &second);
    EXPECT_TRUE(_log.Contains("AdsService can't pause 'Banner'. Because it's alredy paused by this suspender!"));
    EXPECT_FALSE(service.IsBannerShowed());
    // The second suspender still holds the kind, so the banner stays hidden; it comes back without
    // another ShowBanners call when the last one lets go.
    service.Resume(AdsType::Banner, &first);
    EXPECT_TRUE(service.IsBannerPaused());
    EXPECT_FALSE(service.IsBannerShowed());
    service.Resume(AdsType::Banner, &second);
    EXPECT_FALSE(service.IsBannerPaused());
    EXPECT_TRUE(service.IsBannerShowed());

    service.Resume(AdsType::Interstitial, &first);
    EXPECT_TRUE(_log.Contains("AdsService can't resume 'Interstitial'. Because it's not paused earlier."));
    // The two refusals have different messages: the one above is for a kind nobody holds, this one
    // for a kind held by someone else. A refused Resume leaves the pause in place.
    service.Pause(AdsType::Interstitial, &first);
    service.Resume(AdsType::Interstitial, &second);
    EXPECT_TRUE(_log.Contains("AdsService can't resume 'Interstitial'. Because it's not paused earlier by this suspender."));
    EXPECT_TRUE(service.IsPaused(AdsType::Interstitial));
}

TEST_F(AdsServiceTest, BannerIsReplacedOnlyByAHigherPriorityOneAtTheRecheck) {
    AdsService& service = MakeService();
    _priority.Finish({"admob"});
    _house->ready[AdsType::Banner] = true;
    service.ShowBanners();
    ASSERT_EQ(_house->calls, (std::vector<std::string>{"ShowBanner"}));
    int updates = 0;
    service.SubscribeOnBannerStateUpdated([&updates] { ++updates; });

    Frames(2);  // the first re-check runs on the second frame
    EXPECT_EQ(updates, 0) << "nothing better is ready";
    // From now on a better banner is ready, but readiness alone changes nothing; the switch waits
    // for the next re-check.
    _admob->ready[AdsType::Banner] = true;
    Frames(30);  // 3 s: before the next re-check at 5 s
    EXPECT_TRUE(_admob->calls.empty());
    // Together with the 30 frames before, this makes 5.5 s since the first re-check: past the next
    // one at 5 s, but well short of a third. That is why one update is expected.
    Frames(25);

    EXPECT_EQ(_admob->calls, (std::vector<std::string>{"ShowBanner"}));
    EXPECT_EQ(_house->calls.back(), "HideBanner");
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(service.GetBannerSize(), (BannerSize{320.0f, 50.0f}));
}

TEST_F(AdsServiceTest, NoBannerReadyAtShowBannersMeansNoBannerAndNoRecheckStartsOne) {
    AdsService& service = MakeService();
    service.ShowBanners();
    // The banner becomes ready only after ShowBanners found none. The 100 frames are 10 s, time
    // for several re-checks, and still none of them may start a banner: a re-check replaces a
    // shown banner but does not bring up the first.
    _house->ready[AdsType::Banner] = true;
    Frames(100);
    EXPECT_FALSE(service.IsBannerShowed());
    EXPECT_TRUE(_house->calls.empty());
    EXPECT_EQ(service.GetBannerSize(), BannerSize{});
}

TEST_F(AdsServiceTest, AppOpenAdPausesBannerAndFullScreenKindsBetweenItsTwoEvents) {
    AdsService& service = MakeService();
    _house->ready[AdsType::Banner] = true;
    service.ShowBanners();
    // The source announces its app-open ad through this event, without a request from the game.
    // Unlike an interstitial, it also pauses the banner, and afterClose has to undo each of these
    // pauses.
    _house->beforeShow.Invoke();
    EXPECT_TRUE(service.IsBannerPaused());
    EXPECT_FALSE(service.IsBannerShowed());
    EXPECT_TRUE(service.IsAnyFullscreenAdsShowing());
    EXPECT_TRUE(_house->appOpenPaused);
    EXPECT_TRUE(AudioListener::Pause());

    _house->afterClose.Invoke();

    EXPECT_FALSE(service.IsBannerPaused());
    EXPECT_TRUE(service.IsBannerShowed());
    EXPECT_FALSE(service.IsAnyFullscreenAdsShowing());
    EXPECT_FALSE(_house->appOpenPaused);
    EXPECT_FALSE(AudioListener::Pause());
}

#ifndef NDEBUG
TEST_F(AdsServiceTest, DebugKeyTogglesBannersButCannotLiftTheGamesOwnPause) {
    AdsService& service = MakeService();
    _house->ready[AdsType::Banner] = true;
    service.ShowBanners();
    // The key takes or releases a pause under a suspender of its own, separate from the one the
    // game uses.
    _input.PressKey(KeyCode::B);
    _world->Step(0.1);
    EXPECT_TRUE(service.IsBannerPaused());
    _input.BeginFrame();
    _input.PressKey(KeyCode::B);
    _world->Step(0.1);
    EXPECT_FALSE(service.IsBannerPaused());

    // This pause belongs to the game. The key finds Banner paused and tries to resume it, but its
    // own suspender holds nothing, so the service logs the refusal and the banner stays paused.
    service.HideBanners();
    _input.BeginFrame();
    _input.PressKey(KeyCode::B);
    _world->Step(0.1);
    EXPECT_TRUE(_log.Contains("AdsService can't resume 'Banner'. Because it's not paused earlier by this suspender."));
    EXPECT_TRUE(service.IsBannerPaused());
}
#endif

TEST(AdsServiceStores, StoreOutsideTheMobileStoresHasNoInterstitialCooldown) {
    TargetStore::ScopedOverride amazon(StoreId::STORE_AMAZON);
    LogCapture log;
    auto world = World::CreateManual();
    DiContainer container(*world);
    // Neither a configuration provider nor a priority process is bound: for this store the service
    // must work without them.
    container.Bind<GlobalCoroutinePlayer>().AsSelf().FromNewComponentOnNewObject();
    world->SetInstanceResolver(&container);
    AdsService& service = world->CreateObject("AdsService").AddComponent<AdsService>();
    EXPECT_TRUE(service.Implementations().empty());
    auto house = std::make_unique<RecordingHouseAds>("backfill");
    RecordingHouseAds* source = house.get();
    std::vector<std::unique_ptr<IAdsImplementation>> sources;
    sources.push_back(std::move(house));
    service.SetImplementations(std::move(sources));
    service.Init({AdsType::Interstitial});
    source->ready[AdsType::Interstitial] = true;

    service.ShowInterstitial(nullptr);
    source->FinishInterstitial();
    // Comes directly after the first ad closes, with no time passing. That the source is asked a
    // second time shows there is no cooldown.
    service.ShowInterstitial(nullptr);

    EXPECT_EQ(source->calls, (std::vector<std::string>{"ShowInterstitial", "ShowInterstitial"}));
    EXPECT_FALSE(service.IsInterstitialOnCooldown());
}

TEST(AdsServiceStores, MobileStoreMissingFromTheConfigurationIsAStartUpErrorNamingIt) {
    auto world = World::CreateManual();
    DiContainer container(*world);
    FixedConfig config;
    // The map itself stays but has no entries, so construction fails on the missing store entry.
    // No store is overridden here, and the message must name STORE_GOOGLEPLAY.
    config._config.MobileStoreConfigs->clear();
    container.Bind<FixedConfig>().As<IAppConfigProvider>().FromInstance(config);
    world->SetInstanceResolver(&container);
    // The error must come out of AddComponent, before any ad is requested; reaching FAIL means
    // that the service was constructed without its settings.
    try {
        world->CreateObject("AdsService").AddComponent<AdsService>();
        FAIL() << "construction went on without a store configuration";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("STORE_GOOGLEPLAY"), std::string::npos) << error.what();
    }
}

}  // namespace
