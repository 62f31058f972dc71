/*
 * Checks how the adapter starts and what its ad requests carry. Init passes two gates in turn,
 * network and then consent, before it starts the SDK; the units load their ads only after that.
 * The start state is static and shared by all adapters, so one start is accepted until the fixture
 * resets it. The remaining tests compare the configured tags with the request objects and with the
 * text on the test ad.
 */
#include "ads/admob/AdmobImplementation.h"

#include <gtest/gtest.h>

#include "ads/admob/AdmobRequestCreator.h"
#include "tests/ads/admob/AdmobFixture.h"

namespace {

using admob_test::AdmobFixture;

class AdmobStart : public AdmobFixture {};

TEST_F(AdmobStart, WaitsForTheNetworkThenForConsentCheckingTwiceASecondOfRealTime) {
    Build();
    reachability.Set(NetworkReachability::NotReachable);
    world->GetTime().SetTimeScale(0.0f);  // the gates count real time
    AdmobImplementation adapter(container);
    adapter.Init({AdsType::Banner, AdsType::Interstitial, AdsType::Reward});
    // Six checks at two a second, and each must find the network missing without starting the SDK.
    Step(3.0);
    EXPECT_TRUE(adapter.IsWaitingForInternet());
    EXPECT_EQ(sdk->InitializeCallCount(), 0);

    reachability.Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    // One interval of 0.5 s plus a frame, so the network gate has looked again and handed over to
    // the consent gate.
    Step(0.55);
    EXPECT_FALSE(adapter.IsWaitingForInternet());
    EXPECT_TRUE(adapter.IsWaitingForConsent());  // consent information not yet known
    Step(3.0);
    EXPECT_EQ(sdk->InitializeCallCount(), 0);
    EXPECT_FALSE(adapter.IsReadyForShow(AdsType::Reward));

    ConsentRequestParameters parameters;
    parameters.consentDebugSettings.debugGeography = DebugGeography::NotEEA;
    ump->RequestConsentInfoUpdate(parameters, [](std::optional<FormError>) {});
    Step(1.0);  // the update takes at most 0.6 s, the gate's next look at most 0.5 s more
    EXPECT_EQ(sdk->InitializeCallCount(), 1);
    EXPECT_EQ(AdmobImplementation::State(), InitState::Finished);
    // Starting the SDK takes 0.2 s and a load 0.5 s, so all three kinds are ready within this
    // second.
    Step(1.0);
    EXPECT_TRUE(adapter.IsReadyForShow(AdsType::Reward));
    EXPECT_TRUE(adapter.IsReadyForShow(AdsType::Interstitial));
    EXPECT_TRUE(adapter.IsReadyForShow(AdsType::Banner));
    EXPECT_EQ(log.Count("Admob - Reward - OnLoaded"), 1u);
    EXPECT_EQ(log.Count("Admob - Banner - OnLoaded - try hide automaticaly"), 1u);
    // Waiting at the gates is normal and must not be logged as an error.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(AdmobStart, WithBothConditionsMetTheSdkStartsInsideInitAndOnlyTheAskedKindsAreUsed) {
    Build();
    AllowAds();
    AdmobImplementation adapter(container);
    adapter.Init({AdsType::Banner, AdsType::Interstitial, AdsType::Reward});
    // No frame was stepped since Init, so the call itself started the SDK. The state is Started
    // and not Finished because the start takes 0.2 s.
    EXPECT_EQ(sdk->InitializeCallCount(), 1);
    EXPECT_EQ(AdmobImplementation::State(), InitState::Started);
    // The units are listed in the adapter's own order, not in the order they were asked for: the
    // banner came first in Init and is last here.
    std::vector<BaseAdScript*> expected{&adapter.Interstitial(), &adapter.Reward(), &adapter.Banner()};
    EXPECT_EQ(adapter.UsedUnits(), expected);
    for (AdsType kind : {AdsType::Interstitial, AdsType::Reward, AdsType::Banner}) {
        EXPECT_FALSE(adapter.IsReadyForShow(kind)) << "before the SDK finished";
    }
    Step(2.0);
    EXPECT_TRUE(adapter.IsReadyForShow(AdsType::Reward));
    EXPECT_FALSE(adapter.IsReadyForShow(AdsType::AppOpen));
    EXPECT_FALSE(adapter.IsReadyForShow(AdsType::RewardedInterstitial));
    EXPECT_FALSE(adapter.IsExecutionNow(AdsType::AppOpen));
    // The app-open unit exists but was not asked for, so it must not listen to the app going to or
    // from the background.
    EXPECT_FALSE(adapter.AppOpen().IsSubscribedToAppState());
    EXPECT_EQ(adapter.GetBannerSize(), BannerSize{});
    // A unit that was never started holds nothing: its show never calls back.
    bool called = false;
    adapter.ShowRewardedInterstitial([&called](bool) { called = true; });
    Step(1.0);
    EXPECT_FALSE(called);
}

TEST_F(AdmobStart, ASecondStartRaisesTheInitErrorAndKeepsTheFirstStartsUnits) {
    AdmobImplementation& first = Start({AdsType::Interstitial, AdsType::Reward});
    std::vector<BaseAdScript*> used = first.UsedUnits();
    // The call is logged like the first one but changes nothing: the app-open unit is not added to
    // the list.
    first.Init({AdsType::AppOpen});
    EXPECT_EQ(log.Count("AdmobImplementation Init"), 2u);
    EXPECT_TRUE(log.Contains("AdMob init error!"));
    EXPECT_EQ(first.UsedUnits(), used);
    // A different adapter is refused as well, because the state belongs to the class and not to
    // the object. It ends up with no units, and the SDK is not initialised again.
    AdmobImplementation second(container);
    second.Init({AdsType::Banner});
    EXPECT_TRUE(second.UsedUnits().empty());
    EXPECT_EQ(sdk->InitializeCallCount(), 1);
    EXPECT_EQ(log.Count("Admob - Interstitial - Init"), 1u);
}

TEST(AdmobRequestCreator, RequestsCarryExactlyTheConfiguredTagsAndExtras) {
    struct Case {
        bool childDirected, npa, ratingG;
        std::map<std::string, std::string> extras;
    };
    // Each row lists the complete extras expected for its flags. The maps are compared as a whole,
    // so an extra that should not be there fails the test just as a missing one does.
    const Case cases[] = {
        {true, true, true, {{"npa", "1"}, {"max_ad_content_rating", "G"}}},
        {false, false, false, {}},
        {false, true, false, {{"npa", "1"}}},
        {true, false, true, {{"max_ad_content_rating", "G"}}},
    };
    dressup_test::LogCapture log;
    for (const Case& c : cases) {
        MobileStoreConfig store;
        store.Admob_useSetTagForChildDirectedTreatmentTrue = c.childDirected;
        store.Admob_useNpa = c.npa;
        store.Admob_useMaxContentRatingG = c.ratingG;
        auto configuration = AdmobRequestCreator::Inst().CreateRequestConfiguration(store);
        ASSERT_TRUE(configuration.has_value());
        // A flag that is off leaves the tag unspecified; it does not declare that the content is
        // not for children.
        EXPECT_EQ(configuration->TagForChildDirectedTreatmentValue(),
                  c.childDirected ? GoogleMobileAds::TagForChildDirectedTreatment::True
                                  : GoogleMobileAds::TagForChildDirectedTreatment::Unspecified);
        EXPECT_EQ(configuration->TagForUnderAgeOfConsentValue(), GoogleMobileAds::TagForUnderAgeOfConsent::Unspecified);
        // The rating stays empty here even when the flag is on, since it travels as an extra of
        // the request and not in this configuration.
        EXPECT_EQ(configuration->MaxAdContentRating(), "");
        EXPECT_TRUE(configuration->TestDeviceIds().empty());
        GoogleMobileAds::AdRequest request = AdmobRequestCreator::Inst().CreateAdRequest(store);
        EXPECT_EQ(request.Extras(), c.extras);
        EXPECT_TRUE(request.Keywords().empty());
    }
    // One line for each of the four cases, as none of them names a test device.
    EXPECT_EQ(log.Count("AdMob: mobileStoreConfig.Admob_testDevicesCnt = 0"), 4u);
    MobileStoreConfig withDevices;
    withDevices.Admob_testDevices = {"device-a", "device-b"};
    auto configuration = AdmobRequestCreator::Inst().CreateRequestConfiguration(withDevices);
    EXPECT_EQ(configuration->TestDeviceIds(), withDevices.Admob_testDevices);
    EXPECT_EQ(log.Count("AdMob: mobileStoreConfig.Admob_testDevices = [device-a, device-b]"), 1u);
    EXPECT_EQ(log.Count("AdMob: mobileStoreConfig.Admob_testDevicesCnt = 2"), 1u);
}

// What a request carried is written on the test ad, so a wrong request shows on screen.
TEST_F(AdmobStart, TheTestAdShowsTheTagsOfItsRequest) {
    AdmobImplementation& adapter = Start({AdsType::Interstitial});
    // The ad is never closed in this test, so no callback is needed.
    adapter.ShowInterstitial(nullptr);
    Step(0.1);
    EXPECT_EQ(WindowText("Tags"), "child-directed · max rating G · non-personalised");
    EXPECT_EQ(WindowText("Network"), "AdMob · Interstitial");
}

TEST_F(AdmobStart, ARequestWithoutTheChildDirectedTagIsShownAsSuch) {
    // Changed before Start, because the request is made when the ad is loaded; a later change
    // would not reach the ad that is shown.
    config.Store().Admob_useSetTagForChildDirectedTreatmentTrue = false;
    config.Store().Admob_useNpa = false;
    config.Store().Admob_useMaxContentRatingG = false;
    AdmobImplementation& adapter = Start({AdsType::Interstitial});
    adapter.ShowInterstitial(nullptr);
    Step(0.1);
    // The rating has no text for being off: its part is simply left out, while the other two tags
    // are named either way.
    EXPECT_EQ(WindowText("Tags"), "NOT child-directed · personalised");
}

}  // namespace
