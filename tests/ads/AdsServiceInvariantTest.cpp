/*
 * Plays 5000 random steps against the ads service and compares it after each one with a small
 * model kept by the test. The model consists of the answer count of each request and the set of
 * suspenders holding each kind; whether an ad is on screen is read from the callbacks still
 * pending in the recording sources. After the loop the ads still open are ended, so that each
 * request must have received its one answer.
 */
#include <map>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "ads/core/AdsService.h"
#include "ads/core/IRemotePriorityProcess.h"
#include "app/core/GlobalCoroutinePlayer.h"
#include "app/core/IAppConfigProvider.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/core/World.h"
#include "tests/ads/KeepAllPriority.h"
#include "tests/ads/RecordingAdsImplementation.h"
#include "tests/support/LogCapture.h"

namespace ads_invariant_test {

using ads_test::RecordingAdsImplementation;
using ads_test::RecordingHouseAds;

// One second for both the cooldown and the banner re-check is ten steps of 0.1 s, short enough for
// both to run out many times in the sequence.
class StoreConfig final : public IAppConfigProvider {
public:
    StoreConfig() {
        MobileStoreConfig store;
        store.InterstitialColdownSeconds = 1;
        store.BannerCheckDelaySeconds = 1;
        _config.MobileStoreConfigs = std::map<StoreId, MobileStoreConfig>{{StoreId::STORE_GOOGLEPLAY, store}};
    }
    const ::AppConfig& AppConfig() const override { return _config; }

private:
    ::AppConfig _config;
};

// The order matters: pick(4) reaches the first four kinds, whose readiness can be toggled, and
// pick(5) also reaches AppOpen, which here can only be paused and resumed.
constexpr AdsType PAUSABLE[] = {AdsType::Banner, AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial,
                                AdsType::AppOpen};

// Random calls from the game, random readiness and random ends of ads: whatever the order, every
// request is answered exactly once, a kind is paused exactly while someone holds it, and the
// full-screen state and the audio pause end with the ad.
TEST(AdsServiceInvariants, HoldUnderAnySequenceOfCalls) {
    LogCapture log;
    auto world = World::CreateManual();
    DiContainer container(*world);
    StoreConfig config;
    dressup_test::KeepAllPriority priority;
    container.Bind<StoreConfig>().As<IAppConfigProvider>().FromInstance(config);
    container.Bind<dressup_test::KeepAllPriority>().As<IRemotePriorityProcess>().FromInstance(priority);
    container.Bind<GlobalCoroutinePlayer>().AsSelf().FromNewComponentOnNewObject();
    world->SetInstanceResolver(&container);
    AdsService& service = world->CreateObject("AdsService").AddComponent<AdsService>();
    // Plain pointers for steering the sources; ownership moves to the service through the other
    // vector, so these stay usable only as long as the service keeps its sources.
    std::vector<RecordingAdsImplementation*> sources;
    std::vector<std::unique_ptr<IAdsImplementation>> owned;
    for (const char* id : {"admob", "unityads_standalone"}) {
        auto source = std::make_unique<RecordingAdsImplementation>(id);
        sources.push_back(source.get());
        owned.push_back(std::move(source));
    }
    auto house = std::make_unique<RecordingHouseAds>("backfill");
    sources.push_back(house.get());
    owned.push_back(std::move(house));
    service.SetImplementations(std::move(owned));
    service.Init({AdsType::Banner, AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial});
    // Banners start out paused until the game asks for them. Without this call the service would
    // report Banner as paused while the model holds nothing, and the first comparison would fail.
    service.ShowBanners();

    // The fixed seed makes a failing step repeatable with the same standard library; the
    // distribution's results may differ between libraries.
    std::mt19937 random(20261223);
    std::map<int, int> answers;  // request number -> times answered
    int requests = 0;
    // Only the addresses are used, as three distinct suspender identities.
    const int suspenders[3] = {};
    std::map<AdsType, std::set<const void*>> held;
    auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };

    for (int step = 0; step < 5000; ++step) {
        switch (pick(7)) {
            case 0: {
                int request = requests++;
                // The entry must exist with 0 before the call, because a refused request is
                // answered before ShowInterstitial returns. A request that gets no answer at all
                // then also shows up in the final check.
                answers[request] = 0;
                service.ShowInterstitial([&answers, request] { ++answers[request]; });
                break;
            }
            case 1: {
                int request = requests++;
                answers[request] = 0;
                auto answer = [&answers, request](bool) { ++answers[request]; };
                pick(2) == 0 ? service.ShowReward(answer) : service.ShowRewardedInterstitial(answer);
                break;
            }
            case 2: {
                // The chosen source may have no ad open; FinishReward is then called with nothing
                // pending.
                RecordingAdsImplementation* source = sources[static_cast<std::size_t>(pick(3))];
                source->pendingClose ? source->FinishInterstitial() : source->FinishReward(pick(2) == 0);
                break;
            }
            case 3: {
                RecordingAdsImplementation* source = sources[static_cast<std::size_t>(pick(3))];
                AdsType kind = PAUSABLE[pick(4)];
                source->ready[kind] = !source->ready[kind];
                break;
            }
            case 4: {
                AdsType kind = PAUSABLE[pick(5)];
                const void* suspender = &suspenders[pick(3)];
                // Pausing twice with the same suspender is allowed and leaves one entry in the
                // set, just as the service counts it once. Resume is called only for a suspender
                // that holds the kind, and one Resume releases it.
                if (pick(2) == 0) {
                    service.Pause(kind, suspender);
                    held[kind].insert(suspender);
                } else if (held[kind].contains(suspender)) {
                    service.Resume(kind, suspender);
                    held[kind].erase(suspender);
                }
                break;
            }
            // Both 5 and 6 land here, so about two steps in seven advance time, some 1400 steps or
            // 140 s in total.
            default: world->Step(0.1); break;
        }
        bool adOnScreen = std::any_of(sources.begin(), sources.end(), [](RecordingAdsImplementation* source) {
            return source->pendingClose != nullptr || source->pendingReward != nullptr;
        });
        ASSERT_EQ(service.IsAnyFullscreenAdsShowing(), adOnScreen) << "step " << step;
        ASSERT_EQ(AudioListener::Pause(), adOnScreen) << "step " << step;
        for (AdsType kind : PAUSABLE) {
            bool heldByGame = !held[kind].empty();
            // An ad on screen holds the full-screen kinds and app-open ads but leaves banners
            // alone. For example, with an interstitial open and no suspender, Reward is paused and
            // Banner is not.
            bool heldByAd = adOnScreen && kind != AdsType::Banner;
            ASSERT_EQ(service.IsPaused(kind), heldByGame || heldByAd) << "step " << step << " kind " << EnumName(kind);
        }
        // During the run a count of 0 is still valid, since the request behind an open ad is
        // waiting for its end; only a second answer is wrong here.
        for (const auto& [request, count] : answers) {
            ASSERT_LE(count, 1) << "request " << request << " answered twice";
        }
    }
    // Ends whatever is still open, so that the last waiting request gets its answer before the
    // counts must be exactly 1.
    for (RecordingAdsImplementation* source : sources) {
        source->FinishInterstitial();
        source->FinishReward(false);
    }
    for (const auto& [request, count] : answers) {
        EXPECT_EQ(count, 1) << "request " << request;
    }
    EXPECT_FALSE(service.IsAnyFullscreenAdsShowing());
    EXPECT_FALSE(AudioListener::Pause());
}

}  // namespace ads_invariant_test
