/*
 * Drives an ads service with random actions and compares what it reports with a ledger kept on the
 * side. RunSoak builds one SoakEpisode after another from a single Random, calls Step until the
 * episode's share is used up, then Drain, and adds up the counts. SoakConfig and ScriptedPriority
 * reach the service through the episode's container. Request opens a ledger entry, the service's
 * callback closes it, and Check holds the ledger against the service, the sound and the test
 * windows. What breaks inside a callback or a frame waits in _failure for Step or Drain to return
 * it. Adding or moving a random draw changes the rest of a seed's run.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ads/admob/AdmobImplementation.h"
#include "ads/core/AdsService.h"
#include "ads/core/BaseAdScript.h"
#include "ads/core/IRemotePriorityProcess.h"
#include "ads/core/ShowWatchdog.h"
#include "ads/kidoz/KidozImplementation.h"
#include "ads/unityads/UnityAdsImplementation.h"
#include "app/core/GlobalCoroutinePlayer.h"
#include "app/core/IAppConfigProvider.h"
#include "app/core/MainThreadDispatcher.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/services/FixedReachability.h"
#include "platform/engine/services/Resources.h"
#include "platform/gma/MobileAds.h"
#include "platform/kidoz/KidozSdk.h"
#include "platform/sandbox/SandboxEnvironment.h"
#include "platform/ump/UmpSdk.h"
#include "platform/unityads/UnityAdsSdk.h"
#include "tests/ads/RecordingAdsImplementation.h"
#include "tests/sandbox/RecordingAdPresenter.h"
#include "tests/support/TempDir.h"

// A randomized soak of the whole mediation: the real ads service over the real network adapters
// and their sandbox SDKs on a manual timeline, with a scripted house-ad source, random profiles,
// random calls of every operation, a child who closes ads soon, late or never, focus changes and
// priority files. After every step it checks the rules the service promises; the first broken
// rule ends the run with its step and seed. Used by the test (short) and the benchmark (long).
namespace ads_soak {

// Filled by RunSoak. When a step breaks a rule, `steps` and `requests` include the failing
// episode, but `shown` leaves its ads out, because they are added only after a drain.
struct SoakResult {
    long long steps = 0;
    long long requests = 0;
    long long episodes = 0;
    std::map<std::string, long long> shown;  // full-screen ads on screen, by network
    std::string failure;                     // empty when every rule held
};

// One store's settings, fixed for the episode. The service reads them through AppConfig and the
// soak through Store, so the soak's own time limits follow the values the service was given.
class SoakConfig final : public IAppConfigProvider {
public:
    // `appOpen` is the store's switch of AdMob's app-open ads, shown on each return to the game.
    explicit SoakConfig(bool appOpen) {
        MobileStoreConfig store;
        store.InterstitialColdownSeconds = 2;
        // CheckBannerPriority builds its limit from this value, so a change here moves the check
        // with it.
        store.BannerCheckDelaySeconds = 3;
        store.Admob_idInterstitial = "soak/interstitial";
        store.Admob_idReward = "soak/rewarded";
        store.Admob_idRewardInterstitial = "soak/rewarded-interstitial";
        store.Admob_idBanner = "soak/banner";
        store.Admob_idAppopen = "soak/app-open";
        store.Admob_useAppOpen = appOpen;
        store.Admob_useSetTagForChildDirectedTreatmentTrue = true;
        store.Admob_useNpa = true;
        store.Admob_useMaxContentRatingG = true;
        store.UnityAds_gameId = "soak-game";
        store.UnityAds_idInterstitial = "Interstitial_Android";
        store.UnityAds_idReward = "Rewarded_Android";
        store.UnityAds_idBanner = "Banner_Android";
        store.Kidoz_publisherId = "soak-publisher";
        store.Kidoz_securityToken = "soak-token";
        _config.MobileStoreConfigs = std::map<StoreId, MobileStoreConfig>{{StoreId::STORE_GOOGLEPLAY, store}};
    }
    // The leading `::` is needed: inside this class the plain name AppConfig means this method,
    // not the type.
    const ::AppConfig& AppConfig() const override { return _config; }
    // The constructor puts this one key in the map, so at() finds it. The reference is good for as
    // long as the config lives.
    const MobileStoreConfig& Store() const { return _config.MobileStoreConfigs->at(StoreId::STORE_GOOGLEPLAY); }

private:
    ::AppConfig _config;
};

// A priority file decided up front: the listed sources in its order, the rest removed; it comes
// after `delay` seconds, so a delay past one second lets the time-out start everything first.
class ScriptedPriority final : public IRemotePriorityProcess {
public:
    ScriptedPriority(std::vector<std::string> priorityIds, double delay) : _priorityIds(std::move(priorityIds)), _delay(delay) {}

    // Splits the sources into used and removed by their PriorityId, then leaves the delivery to a
    // coroutine on `corPlayer`; neither callback is called from this body directly. With the ids
    // [B, A] and the sources [A, B, C] the result is used [B, A] and removed [C]. With no ids
    // every source is removed.
    RoutineHandle Process(std::vector<IAdsImplementation*> all, Component& corPlayer, std::function<void()> onTimeOut,
                          std::function<void(RemotePriorityResult)> onFinish) const override {
        RemotePriorityResult result;
        result.applied = true;
        // The ids form the outer loop, so their order and not that of `all` decides the priority.
        // An id that no source has adds nothing. An id listed twice would add its source twice;
        // the episode lists each network at most once.
        for (const std::string& id : _priorityIds) {
            for (IAdsImplementation* implementation : all) {
                if (implementation->PriorityId() == id) {
                    result.used.push_back(implementation);
                }
            }
        }
        // Whatever was not picked goes here in its old order, so no source is missing from both
        // lists.
        for (IAdsImplementation* implementation : all) {
            if (std::find(result.used.begin(), result.used.end(), implementation) == result.used.end()) {
                result.removed.push_back(implementation);
            }
        }
        return corPlayer.StartCoroutine(Deliver(_delay, std::move(result), std::move(onTimeOut), std::move(onFinish)));
    }

private:
    // Static and with its arguments by value: the coroutine goes on after Process has returned, so
    // it keeps its own result and callbacks and does not touch the object or Process's locals.
    static Routine Deliver(double delay, RemotePriorityResult result, std::function<void()> onTimeOut,
                           std::function<void(RemotePriorityResult)> onFinish) {
        // The time-out comes before the finish and at most once. A delay of 5 waits 1 s, calls
        // onTimeOut, waits 4 s more and calls onFinish; a delay of 0.5 calls onFinish alone.
        // Exactly 1.0 still counts as in time.
        if (delay > 1.0) {
            co_await WaitForSecondsRealtime{1.0};
            onTimeOut();
            delay -= 1.0;
        }
        co_await WaitForSecondsRealtime{delay};
        onFinish(std::move(result));
    }

    std::vector<std::string> _priorityIds;
    double _delay;
};

// The one source of chance for a run. Episodes hold it by reference, so each goes on where the
// last one stopped. A seed repeats a run only with the same standard library, since the standard
// leaves the distributions' algorithms open.
class Random {
public:
    explicit Random(std::uint32_t seed) : _engine(seed) {}
    // Both ends can come up, so Int(0, 99) has a hundred outcomes. `low` must not be above `high`.
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_engine); }
    double Real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(_engine); }
    bool Chance(double probability) { return Real(0.0, 1.0) < probability; }
    // `values` must not be empty, or Int would be asked for a range from 0 to -1. The result
    // refers into `values`; callers that pass a temporary vector have to use or copy it within the
    // same statement. A value listed twice is twice as likely.
    template <class T>
    const T& Pick(const std::vector<T>& values) {
        return values[static_cast<std::size_t>(Int(0, static_cast<int>(values.size()) - 1))];
    }
    std::uint32_t Seed() { return static_cast<std::uint32_t>(_engine()); }
    std::mt19937& Engine() { return _engine; }

private:
    std::mt19937 _engine;
};

// One run of the app: a fresh world, service and SDKs with random profiles and a random file.
class SoakEpisode {
public:
    // Seconds in an ordinary frame. Long waits use frames of 0.3 s instead, and the banner check
    // allows for those.
    static constexpr double FRAME = 0.1;

    // `consentFolder` keeps the consent SDK's decision from one episode to the next, as from one launch
    // to the next.
    SoakEpisode(const SandboxProfileSet& shipped, Random& random, const std::filesystem::path& consentFolder)
        : _random(random), _config(random.Chance(0.5)) {
        // These resets and the sound flag act on state that outlives an episode, so they come
        // before anything new is built. A run that stopped at a broken rule was not drained and
        // may have left the sound paused.
        AdmobImplementation::ResetStateForTests();
        UnityAdsImplementation::ResetStateForTests();
        KidozImplementation::ResetStateForTests();
        AudioListener::SetPause(false);
        // A copy, so that one episode's overrides do not pile up in the shipped set that the next
        // episode starts from.
        SandboxProfileSet profiles = shipped;
        for (const std::string& assignment : RandomProfile()) {
            profiles.ApplyOverride(assignment);
        }
        SandboxSettings settings;
        settings.timing = SandboxScheduler::Timing::Manual;
        settings.threading = SandboxScheduler::Threading::Inline;
        // Setting the lowest bit keeps the seed from being zero: 0 becomes 1, 6 becomes 7 and 7
        // stays 7.
        settings.seed = random.Seed() | 1u;
        auto presenter = std::make_unique<RecordingAdPresenter>();
        // The pointer is taken before ownership moves to the environment, and must not be used
        // once the environment is gone.
        _presenter = presenter.get();
        // The same real-time clock that Frames and CurrentWindows read, so their times can be
        // compared.
        _presenter->clock = [this] { return _world->GetTime().PreciseRealtime(); };
        _environment = std::make_unique<SandboxEnvironment>(*_world, profiles, settings, std::move(presenter));
        _ump = std::make_unique<UmpSdk>(*_environment, consentFolder);
        _gma = std::make_unique<GoogleMobileAds::MobileAds>(*_environment, &_screen);

        std::vector<std::string> networks = {AdmobImplementation::PRIORITY_ID, KidozImplementation::PRIORITY_ID,
                                             UnityAdsImplementation::PRIORITY_ID};
        std::shuffle(networks.begin(), networks.end(), random.Engine());
        // Cutting the shuffled list keeps a random choice in a random order: with [Kidoz, Unity,
        // AdMob] and a draw of 2, Kidoz comes first, Unity second and AdMob is dropped. One time
        // in ten the list is empty and ScriptedPriority removes every source.
        networks.resize(random.Chance(0.1) ? 0u : static_cast<std::size_t>(random.Int(1, static_cast<int>(networks.size()))));
        // Three in ten delays are past one second and take the time-out path. The gap between 0.9
        // and 1.1 keeps draws away from the limit itself.
        _priority =
            std::make_unique<ScriptedPriority>(networks, random.Chance(0.3) ? random.Real(1.1, 12.0) : random.Real(0.0, 0.9));

        _container.Bind<SoakConfig>().As<IAppConfigProvider>().FromInstance(_config);
        _container.Bind<ScriptedPriority>().As<IRemotePriorityProcess>().FromInstance(*_priority);
        _container.Bind<GlobalCoroutinePlayer>().AsSelf().FromNewComponentOnNewObject();
        _container.Bind<MainThreadDispatcher>().As<IMainThreadExecutor>().FromNewComponentOnNewObject();
        _container.Bind<FixedReachability>().As<IReachability>().FromInstance(_reachability);
        _container.Bind<Screen>().AsSelf().FromInstance(_screen);
        _container.Bind<UmpSdk>().AsSelf().FromInstance(*_ump);
        _container.Bind<GoogleMobileAds::MobileAds>().AsSelf().FromInstance(*_gma);
        // The two factories read `_environment` when they are called, not here, so it has to exist
        // for as long as the container may build these SDKs.
        _container.Bind<UnityAdsSdk>().AsSelf().FromFactory(
            [this](DiContainer&) { return std::make_unique<UnityAdsSdk>(*_environment); });
        _container.Bind<KidozSdk>().AsSelf().FromFactory(
            [this](DiContainer&) { return std::make_unique<KidozSdk>(*_environment); });
        _world->SetInstanceResolver(&_container);

        _service = &_world->CreateObject("AdsService").AddComponent<AdsService>();
        auto admob = std::make_unique<AdmobImplementation>(_container);
        auto kidoz = std::make_unique<KidozImplementation>(_container);
        auto unity = std::make_unique<UnityAdsImplementation>(_container);
        auto house = std::make_unique<ads_test::RecordingHouseAds>("backfill");
        // Plain pointers for the checks, taken before the sources are moved into the service. They
        // do not own anything and are good only while the service keeps its sources.
        _admob = admob.get();
        _kidoz = kidoz.get();
        _unity = unity.get();
        _house = house.get();
        // The service hears of app-open shows through these events only; the soak counts them.
        _admob->SubscribeAppOpen_OnBeforeShow([this] {
            // The first counter falls again on close and tells whether an ad is up now; the second
            // only grows and feeds the totals.
            ++_appOpenShows;
            ++_appOpenOpened;
        });
        _admob->SubscribeAppOpen_OnAfterClose([this] {
            // A count below zero means a close without an open. It is noted here because a
            // callback has no way to return it; Step or Drain hands it on.
            if (--_appOpenShows < 0 && _failure.empty()) {
                _failure = "AdMob's app-open ad closed without having opened";
            }
        });
        std::vector<std::unique_ptr<IAdsImplementation>> sources;
        sources.push_back(std::move(admob));
        sources.push_back(std::move(kidoz));
        sources.push_back(std::move(unity));
        sources.push_back(std::move(house));
        _service->SetImplementations(std::move(sources));
        _reachability.Set(random.Chance(0.2) ? NetworkReachability::NotReachable
                                             : NetworkReachability::ReachableViaLocalAreaNetwork);
        // Mostly a returning player whose answer is kept, or whose update comes at the start; else the
        // decision is gone and comes later or not in this run, so AdMob waits behind its gate while
        // the others play. (Asked only when not kept: each answer is written to disk.)
        if (random.Chance(0.2)) {
            // `_consentAsked` stays false here, which lets a later step ask for the update.
            _ump->Reset();
        } else if (_ump->CanRequestAds()) {
            _consentAsked = true;
        } else {
            AllowAdRequests();
        }
        // Step asks for rewarded interstitials even in the half of the episodes that leave the
        // kind out, so those requests need their one answer too. App-open ads are switched by
        // SoakConfig, not by this list.
        std::vector<AdsType> kinds = {AdsType::Banner, AdsType::Interstitial, AdsType::Reward};
        if (random.Chance(0.5)) {
            kinds.push_back(AdsType::RewardedInterstitial);
        }
        _service->Init(kinds);
        // Matches `_gameHidBanners` starting as false: as far as the ledger goes, the game wants
        // banners from the start.
        _service->ShowBanners();
    }

    // Callbacks and factories hold `this`, so a copy would leave them pointing at the other
    // episode.
    SoakEpisode(const SoakEpisode&) = delete;
    SoakEpisode& operator=(const SoakEpisode&) = delete;

    // The order matters. The world shuts down while the SDKs and the environment are still there
    // for its components. The two SDK objects go next, because they were built on the environment,
    // and the environment goes last. Left to the members' own order, the world would be the last
    // to end.
    ~SoakEpisode() {
        _world->Shutdown();
        _gma.reset();
        _ump.reset();
        _environment.reset();
    }

    long long Requests() const { return static_cast<long long>(_answers.size()); }
    // Adds to the totals instead of setting them, so it belongs once at the end of an episode.
    void AddShown(std::map<std::string, long long>& shown) const {
        for (const auto& [network, count] : _presenter->opened) {
            shown[network] += count;
        }
        shown["AdMob app-open"] += _appOpenOpened;
        // The house source keeps a list of the calls it got; every call in it except the two
        // banner ones counts as a full-screen ad.
        shown["house"] +=
            static_cast<long long>(std::count_if(_house->calls.begin(), _house->calls.end(), [](const std::string& call) {
                return call != "ShowBanner" && call != "HideBanner";
            }));
    }

    // One random action and the checks after it; the broken rule, or "".
    std::string Step() {
        // The width of each band is its chance in percent. A roll of 47 falls in 36 to 47, so
        // interstitials get 12 steps in a hundred; 91 alone is the consent step, and 92 to 99 pass
        // a few frames. Changing one limit changes the share of the band after it as well.
        int roll = _random.Int(0, 99);
        if (roll < 34) {
            Frames(_random.Int(1, 10), FRAME);
        } else if (roll < 36) {
            // Fifty frames of 0.3 s pass 15 seconds in one step, long enough for the cool-down and
            // several banner re-checks.
            Frames(50, 0.3);
        } else if (roll < 48) {
            // No frame runs after a request in the same step, so the next step may make another
            // request at the very same moment.
            Request(AdsType::Interstitial);
        } else if (roll < 58) {
            Request(AdsType::Reward);
        } else if (roll < 61) {
            Request(AdsType::RewardedInterstitial);
        } else if (roll < 63) {
            DebugPanelRewardedInterstitial();
        } else if (roll < 69) {
            AdsType kind = _random.Pick(std::vector<AdsType>{AdsType::Banner, AdsType::Interstitial, AdsType::Reward});
            _house->ready[kind] = !_house->ready[kind];
        } else if (roll < 74) {
            // Called without knowing that a house ad is open: with no interstitial pending, the
            // reward is finished whether or not there is one.
            _house->pendingClose ? _house->FinishInterstitial() : _house->FinishReward(_random.Chance(0.5));
        } else if (roll < 80) {
            PauseOrResume();
        } else if (roll < 85) {
            if (_random.Chance(0.5)) {
                _service->HideBanners();
                // Kept in step with the service call, since Check expects banners to be paused for
                // as long as this is set.
                _gameHidBanners = true;
            } else {
                _service->ShowBanners();
                _gameHidBanners = false;
            }
        } else if (roll < 89) {
            // The two messages carry opposite values, as when the app leaves or returns: gaining
            // focus sends pause false, then focus true. The same state may be sent twice in a row.
            bool focus = _random.Chance(0.5);
            _world->SendApplicationPause(!focus);
            _world->SendApplicationFocus(focus);
        } else if (roll < 91) {
            _reachability.Set(_random.Chance(0.3) ? NetworkReachability::NotReachable
                                                  : NetworkReachability::ReachableViaCarrierDataNetwork);
        } else if (roll < 92) {
            // One step in a hundred gets here and one in five of those asks, so a late consent
            // comes about once in 500 steps, and at most once in an episode.
            if (!_consentAsked && _random.Chance(0.2)) {
                AllowAdRequests();
            }
            Frames(1, FRAME);
        } else {
            Frames(_random.Int(1, 3), FRAME);
        }
        // Breaks noted during the action come first; Check looks only at the state the action left
        // behind.
        if (!_failure.empty()) {
            return _failure;
        }
        return Check();
    }

    // Ends every ad the way the child and the SDKs would and checks that every request was
    // answered exactly once and nothing was left paused or silenced.
    std::string Drain() {
        // The run may have gone offline; the drain brings the network back first.
        _reachability.Set(NetworkReachability::ReachableViaLocalAreaNetwork);
        // An ad may still open while the frames of one round run, so its window is closed at the
        // start of the next. A check follows each round.
        for (int round = 0; round < 3 && _failure.empty(); ++round) {
            // Closes the first window until there is none left to close.
            while (_presenter->Close(0, true)) {
            }
            _house->FinishInterstitial();
            _house->FinishReward(false);
            // The frames cover the watchdog's time and about 20 seconds more, so a show whose SDK
            // stays silent runs into the time limit within a single round.
            Frames(static_cast<int>((ShowWatchdog::SECONDS + 20.0) / 0.3), 0.3);
            if (std::string broken = Check(); !broken.empty()) {
                return broken;
            }
        }
        if (!_failure.empty()) {
            return _failure;
        }
        // Mostly finds requests that got no answer at all, since a second answer is already noted
        // when it arrives.
        for (std::size_t request = 0; request < _answers.size(); ++request) {
            if (_answers[request] != 1) {
                return "request " + std::to_string(request) + " (" + _kinds[request] + ") was answered " +
                       std::to_string(_answers[request]) + " times";
            }
        }
        // Pauses held by suspenders and banners hidden by the game may rightly remain, so they are
        // not looked at here.
        if (_service->IsAnyFullscreenAdsShowing() || AudioListener::Pause() || _appOpenShows != 0) {
            return "after every ad ended the service still counts one on screen or keeps the sound off";
        }
        return "";
    }

private:
    // The consent SDK's update outside the consent region: ads may be requested once it is in.
    void AllowAdRequests() {
        // Set when asking and not when the answer comes, so a slow update is not asked for again.
        // The callback ignores an error: AdMob then simply stays behind its gate.
        _consentAsked = true;
        ConsentRequestParameters parameters;
        parameters.consentDebugSettings.debugGeography = DebugGeography::NotEEA;
        _ump->RequestConsentInfoUpdate(parameters, [](std::optional<FormError>) {});
    }

    // Builds `path=value` texts for ApplyOverride, such as "gma.ads.banner.fill=0.800000";
    // to_string writes six decimals. Ranges stand in brackets, and text values carry their own
    // quotes.
    std::vector<std::string> RandomProfile() {
        std::vector<std::string> overrides;
        for (const char* sdk : {"gma", "unityads", "kidoz"}) {
            std::string prefix = std::string(sdk) + ".";
            double latency = _random.Real(0.05, 1.5);
            // The upper end is twice the lower: a draw of 0.5 gives [0.500000,1.000000].
            overrides.push_back(prefix + "init.latency=[" + std::to_string(latency) + "," + std::to_string(latency * 2) + "]");
            overrides.push_back(prefix + "init.failure=" + (_random.Chance(0.08) ? "1" : "0"));
            std::vector<std::string> kinds = {"banner", "interstitial", "rewarded"};
            if (std::string(sdk) == "gma") {
                kinds.insert(kinds.end(), {"rewardedInterstitial", "appOpen"});
            }
            for (const std::string& kind : kinds) {
                std::string ad = prefix + "ads." + kind + ".";
                double low = _random.Real(0.05, 2.0);
                // Repeated values act as weights: two in five ads always fill, one in five never
                // does.
                overrides.push_back(ad + "fill=" + std::to_string(_random.Pick(std::vector<double>{0.0, 0.4, 0.8, 1.0, 1.0})));
                overrides.push_back(ad + "latency=[" + std::to_string(low) + "," + std::to_string(low + _random.Real(0.0, 3.0)) +
                                    "]");
                // Three in five kinds never fail to show and one in five fails each time, which
                // makes the failure path common without starving the run of ads.
                overrides.push_back(ad +
                                    "showFailure=" + std::to_string(_random.Pick(std::vector<double>{0.0, 0.0, 0.0, 0.2, 1.0})));
                overrides.push_back(ad + "reward=\"" +
                                    _random.Pick(std::vector<std::string>{"beforeClose", "afterClose", "never"}) + "\"");
                overrides.push_back(ad + "rewardDelay=" + std::to_string(_random.Pick(std::vector<double>{0.05, 0.2, 0.4})));
                overrides.push_back(ad + "neverReports=" + (_random.Chance(0.04) ? "true" : "false"));
                overrides.push_back(ad + "seconds=" + std::to_string(_random.Int(1, 8)));
            }
            // In about a third of the episodes the same two errors are listed for both of Kidoz's
            // full-screen kinds; its banners get none.
            if (std::string(sdk) == "kidoz" && _random.Chance(0.3)) {
                overrides.push_back(
                    prefix +
                    "ads.interstitial.errors=[{\"code\":1,\"message\":\"No offers.\"},{\"code\":2,\"message\":\"Timeout.\"}]");
                overrides.push_back(
                    prefix +
                    "ads.rewarded.errors=[{\"code\":1,\"message\":\"No offers.\"},{\"code\":2,\"message\":\"Timeout.\"}]");
            }
        }
        return overrides;
    }

    // Time passes; the child closes each ad when its moment comes.
    void Frames(int count, double dt) {
        // Stops at the first broken rule, so later frames cannot cover up the state in which it
        // was found.
        for (int frame = 0; frame < count && _failure.empty(); ++frame) {
            _world->Step(dt);
            double now = _world->GetTime().PreciseRealtime();
            // The index moves on only when a window stays. Closing one takes it out of the list
            // and the next slides into its place, so a step forward here would skip that one.
            for (std::size_t index = 0; index < _presenter->windows.size();) {
                const RecordingAdPresenter::Window& window = _presenter->windows[index];
                auto due = _closeAt.find(window.id);
                if (due == _closeAt.end()) {
                    // The closing time and whether the ad was watched are drawn once, when the
                    // window is first seen. It closes in a later frame at the earliest: seen at
                    // 10.0 with a patience of 0.05, it closes at 10.1 with frames of 0.1 s.
                    _closeAt[window.id] = {now + ChildPatience(), _random.Chance(0.85)};
                    ++index;
                    continue;
                }
                if (now < due->second.first) {
                    ++index;
                    continue;
                }
                // Copied first, because the erase ends the life of `due`. `window` must not be
                // used after Close either, since the list has changed.
                bool watched = due->second.second;
                _closeAt.erase(due);
                _presenter->Close(index, watched);
            }
            // Checked after each frame and not just each step, because the rule is about how long
            // a state lasts, and a step can pass 15 seconds.
            if (std::string broken = CheckBannerPriority(); !broken.empty()) {
                _failure = broken;
            }
        }
    }

    // Seconds until the child closes an ad: 10% within one second, 87% within 1 to 15, and 3%
    // around the watchdog's limit. That last range runs from 30 s before the limit to 60 s after
    // it, so about two thirds of those ads outlast the watchdog.
    double ChildPatience() {
        int roll = _random.Int(0, 99);
        if (roll < 10) {
            return _random.Real(0.0, 1.0);
        }
        if (roll < 97) {
            return _random.Real(1.0, 15.0);
        }
        return _random.Real(ShowWatchdog::SECONDS - 30.0, ShowWatchdog::SECONDS + 60.0);
    }

    // The request goes into the ledger before the service is called, because a refusal may be
    // answered inside the call. The callback keeps the index and not a reference, as the vectors
    // grow with later requests.
    void Request(AdsType kind) {
        std::size_t request = _answers.size();
        _answers.push_back(0);
        _kinds.push_back(std::string(EnumName(kind)));
        _unanswered.insert(request);
        auto answer = [this, request] {
            if (++_answers[request] > 1 && _failure.empty()) {
                _failure = "request " + std::to_string(request) + " (" + _kinds[request] + ") was answered twice";
            }
            // Erasing an index that is already gone does nothing, so a second answer leaves the
            // set as it was.
            _unanswered.erase(request);
        };
        if (kind == AdsType::Interstitial) {
            _service->ShowInterstitial(answer);
        } else if (kind == AdsType::Reward) {
            // Whether a reward was earned is dropped; the rule concerns the number of answers
            // only.
            _service->ShowReward([answer](bool) { answer(); });
        } else {
            _service->ShowRewardedInterstitial([answer](bool) { answer(); });
        }
    }

    // The ads debug panel asks a network directly for a kind it does not offer.
    void DebugPanelRewardedInterstitial() {
        // The cast gives both branches one type; the two adapters' pointers have no common type by
        // themselves.
        IAdsImplementation* network = _random.Chance(0.5) ? static_cast<IAdsImplementation*>(_kidoz) : _unity;
        int answers = 0;
        // Starts as true, so that only an explicit false from the network passes as a refusal.
        bool rewarded = true;
        network->ShowRewardedInterstitial([&answers, &rewarded](bool gain) {
            ++answers;
            rewarded = gain;
        });
        if ((answers != 1 || rewarded) && _failure.empty()) {
            _failure = network->ImplId() + " did not refuse a rewarded interstitial at once";
        }
    }

    // Keeps `_held` in step with the service. A suspender that pauses the same kind twice is in
    // the set once, so the soak expects one Resume to lift both. Resume is called only for a
    // suspender that holds the kind.
    void PauseOrResume() {
        AdsType kind = _random.Pick(std::vector<AdsType>{AdsType::Banner, AdsType::Interstitial, AdsType::Reward,
                                                         AdsType::RewardedInterstitial, AdsType::AppOpen});
        const void* suspender = &_suspenders[_random.Int(0, 2)];
        if (_random.Chance(0.5)) {
            _service->Pause(kind, suspender);
            _held[kind].insert(suspender);
        } else if (_held[kind].contains(suspender)) {
            _service->Resume(kind, suspender);
            _held[kind].erase(suspender);
        }
    }

    // Expects one of the three networks: any pointer that is neither AdMob nor Kidoz is answered
    // with Unity's units. AdMob gives only the units in use, the others their full list.
    const std::vector<BaseAdScript*>& UnitsOf(IAdsImplementation* network) const {
        if (network == _admob) {
            return _admob->UsedUnits();
        }
        return network == _kidoz ? _kidoz->Ads() : _unity->Ads();
    }

    // Takes an unanswered request as an ad on screen. That holds because a request that cannot be
    // shown must be answered at once; one left waiting would make the service and the ledger
    // disagree here.
    std::string Check() {
        bool adOnScreen = !_unanswered.empty() || _appOpenShows > 0;
        // The max keeps a count of -1 from turning into a huge number in the unsigned cast.
        if (_unanswered.size() + static_cast<std::size_t>(std::max(_appOpenShows, 0)) > 1) {
            return "two full-screen ads are on screen at once (requests " + std::to_string(_unanswered.size()) + ", app-open " +
                   std::to_string(_appOpenShows) + ")";
        }
        if (_service->IsAnyFullscreenAdsShowing() != adOnScreen) {
            return std::string("the service says a full-screen ad is ") + (adOnScreen ? "not " : "") + "on screen";
        }
        if (AudioListener::Pause() != adOnScreen) {
            return std::string("the game's sound is ") + (adOnScreen ? "on during" : "off without") + " a full-screen ad";
        }
        for (AdsType kind :
             {AdsType::Banner, AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial, AdsType::AppOpen}) {
            // A kind is paused by its own suspenders, and every kind but banners also by a
            // full-screen ad. While an interstitial is up, Reward is expected to be paused but
            // Banner is not. Banners stop only when suspended, hidden by the game or under an
            // app-open ad.
            bool expected = !_held[kind].empty() || (kind != AdsType::Banner && adOnScreen) ||
                            (kind == AdsType::Banner && (_gameHidBanners || _appOpenShows > 0));
            if (_service->IsPaused(kind) != expected) {
                return std::string(EnumName(kind)) + " is " + (expected ? "not " : "") + "paused";
            }
        }
        for (IAdsImplementation* network : std::initializer_list<IAdsImplementation*>{_admob, _kidoz, _unity}) {
            for (BaseAdScript* unit : UnitsOf(network)) {
                // A full-screen unit may be ready or executing, not both. Banners are exempt.
                if (unit->GetAdsType() != AdsType::Banner && unit->IsReadyToShow() && unit->IsExecutingNow()) {
                    return unit->ScriptName() + " holds a loaded ad while another is on screen";
                }
            }
        }
        // Only windows younger than the watchdog's limit count, yet the message lists all of them,
        // so it can name more than the two that clash.
        if (CurrentWindows() > 1) {
            std::string windows;
            for (const RecordingAdPresenter::Window& window : _presenter->windows) {
                windows += " [" + window.spec.network + " kind " + std::to_string(static_cast<int>(window.spec.kind)) +
                           " opened at " + std::to_string(window.openedAt) + "]";
            }
            return "two test ads are on screen at once, at " + std::to_string(_world->GetTime().PreciseRealtime()) + ":" +
                   windows;
        }
        int showing = 0;
        for (IAdsImplementation* used : _service->UsedImplementations()) {
            showing += used->IsExecutionNow(AdsType::Banner) ? 1 : 0;
        }
        if (showing > 1) {
            return "two banners are shown at once";
        }
        // More than one banner has already returned above, so `showing` is 0 or 1 here and the
        // flag must match it exactly.
        if (_service->IsBannerShowed() != (showing == 1)) {
            return "the service's banner flag disagrees with the sources";
        }
        if (_service->IsBannerPaused() && showing != 0) {
            return "a banner shows while banners are paused";
        }
        return "";
    }

    // Windows the SDKs still count as showing: a window the watchdog gave up on stays drawn
    // until the child closes it, as a real SDK's stuck ad would.
    int CurrentWindows() const {
        // A window leaves the count as soon as its age reaches the limit, even though it is still
        // in the presenter's list.
        double now = _world->GetTime().PreciseRealtime();
        return static_cast<int>(std::count_if(
            _presenter->windows.begin(), _presenter->windows.end(),
            [now](const RecordingAdPresenter::Window& window) { return now - window.openedAt < ShowWatchdog::SECONDS; }));
    }

    // A shown banner gives way to a ready one of higher priority at the next re-check. The wait
    // starts again when another banner comes up: the re-check that showed it may have come just
    // before a better one loaded.
    std::string CheckBannerPriority() {
        const std::vector<IAdsImplementation*>& used = _service->UsedImplementations();
        auto current = std::find_if(used.begin(), used.end(),
                                    [](IAdsImplementation* source) { return source->IsExecutionNow(AdsType::Banner); });
        bool outranked = false;
        if (current != used.end()) {
            // `used` stands in priority order, so only the sources before the shown one are asked.
            // For a banner in first place the range is empty and nothing outranks it.
            outranked = std::any_of(used.begin(), current,
                                    [](IAdsImplementation* source) { return source->IsReadyForShow(AdsType::Banner); });
        }
        // Game time, unlike the real time that windows are closed and aged by; the two must not be
        // mixed.
        double now = _world->GetTime().PreciseTime();
        if (!outranked) {
            _outrankedSince = -1.0;
            return "";
        }
        // Reading `*current` is fine here, because `outranked` is true only when a shown banner
        // was found.
        if (_outrankedSince < 0.0 || *current != _outrankedBanner) {
            _outrankedSince = now;
            _outrankedBanner = *current;
        }
        // The re-check delay plus two of the longest frames, with a little for rounding: 3 + 0.6,
        // so about 3.6 s. A banner outranked since 10.0 still passes at 13.5 and fails at 13.9.
        double allowed = _config.Store().BannerCheckDelaySeconds + 2 * 0.3 + 1e-6;
        if (now - _outrankedSince > allowed) {
            return (*current)->ImplId() + "'s banner stayed over a ready one of higher priority past the re-check";
        }
        return "";
    }

    Random& _random;
    // Declared ahead of what is built on it: the container's initializer below already needs the
    // world.
    std::unique_ptr<World> _world = World::CreateManual();
    SoakConfig _config;
    FixedReachability _reachability;
    Screen _screen;
    RecordingAdPresenter* _presenter = nullptr;
    std::unique_ptr<SandboxEnvironment> _environment;
    std::unique_ptr<UmpSdk> _ump;
    std::unique_ptr<GoogleMobileAds::MobileAds> _gma;
    std::unique_ptr<ScriptedPriority> _priority;
    DiContainer _container{*_world};
    // The world owns the service, and the service owns the four sources below; these pointers only
    // look at them.
    AdsService* _service = nullptr;
    AdmobImplementation* _admob = nullptr;
    KidozImplementation* _kidoz = nullptr;
    UnityAdsImplementation* _unity = nullptr;
    ads_test::RecordingHouseAds* _house = nullptr;
    // Answers received, by request number; `_kinds` runs parallel to it for the messages, and
    // `_unanswered` holds the numbers still at zero.
    std::vector<int> _answers;
    std::vector<std::string> _kinds;
    std::set<std::size_t> _unanswered;
    // Only the addresses matter: each element stands for one suspender, and the values are not
    // read.
    const char _suspenders[3] = {};
    // The soak's own record of who holds which kind paused. Looking up a new kind creates an empty
    // set, which means not held.
    std::map<AdsType, std::set<const void*>> _held;
    bool _gameHidBanners = false;
    bool _consentAsked = false;
    int _appOpenShows = 0;  // AdMob's app-open ads between their before-show and after-close events
    long long _appOpenOpened = 0;
    std::map<int, std::pair<double, bool>> _closeAt;  // window id -> (real time to close, watched)
    // Game time at which the shown banner was first outranked; negative while none is, which no
    // real time can be.
    double _outrankedSince = -1.0;
    const IAdsImplementation* _outrankedBanner = nullptr;  // the banner shown while `_outrankedSince` runs
    // A broken rule found where nothing can be returned, such as a callback. Once set, it stops
    // Frames and ends the run.
    std::string _failure;
};

// Runs `steps` steps over episodes of `episodeSteps`, stopping at the first broken rule.
inline SoakResult RunSoak(std::uint32_t seed, long long steps, long long episodeSteps, const std::filesystem::path& resources,
                          const std::function<void(long long steps)>& progress = nullptr) {
    SoakResult result;
    Random random(seed);
    SandboxSettings settings;
    // Read once for the whole run; `settings` serves only to give the default profiles path.
    SandboxProfileSet shipped = SandboxProfileSet::Load(Resources(resources), settings.profiles);
    // Made outside the loop, so that the consent decision outlives the single episode.
    TempDir consentFolder;
    // With 250 steps and 100 per episode, the episodes take 100, 100 and 50 steps, and each is
    // drained. `episodeSteps` must be at least 1, because the total grows only in the inner loop.
    // Zero steps give an empty result without a failure.
    while (result.steps < steps) {
        SoakEpisode episode(shipped, random, consentFolder.Path());
        ++result.episodes;
        for (long long step = 0; step < episodeSteps && result.steps < steps; ++step) {
            ++result.steps;
            std::string broken = episode.Step();
            if (!broken.empty()) {
                // The step number counts over the whole run, not within the episode. The same seed
                // and episode length are needed to reach it again.
                result.failure = "step " + std::to_string(result.steps) + " (episode " + std::to_string(result.episodes) +
                                 ", seed " + std::to_string(seed) + "): " + broken;
                result.requests += episode.Requests();
                return result;
            }
        }
        std::string broken = episode.Drain();
        result.requests += episode.Requests();
        episode.AddShown(result.shown);
        if (!broken.empty()) {
            result.failure = "after step " + std::to_string(result.steps) + " (episode " + std::to_string(result.episodes) +
                             ", seed " + std::to_string(seed) + "): " + broken;
            return result;
        }
        if (progress) {
            // Reported once per episode, and only after its drain found nothing broken.
            progress(result.steps);
        }
    }
    return result;
}

}  // namespace ads_soak
