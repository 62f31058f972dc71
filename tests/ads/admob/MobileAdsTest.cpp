/*
 * Exercises the sandbox SDK directly, without the adapter: loading, showing, destroying, banner
 * sizes and request tags. Time here moves only by explicit steps, so each test starts an
 * operation, steps far enough for its answer, and then checks what the callback stored. Tests that
 * load an ad call Build, then Initialize, then load, since a load before initialisation is
 * answered with an error. The size and tag tests read their results straight from the call and
 * need no step.
 */
#include "platform/gma/MobileAds.h"

#include <optional>

#include <gtest/gtest.h>

#include "platform/engine/render/Screen.h"
#include "platform/gma/AppOpenAd.h"
#include "platform/gma/BannerView.h"
#include "platform/gma/InterstitialAd.h"
#include "platform/gma/RewardedAd.h"
#include "tests/ads/admob/AdmobFixture.h"

namespace {

using admob_test::AdmobFixture;
using namespace GoogleMobileAds;

// The SDK stand-in on its own, driven as an adapter would drive it.
class MobileAdsSdk : public AdmobFixture {
protected:
    // Starts the SDK and steps 0.3 s, within which the report must arrive. The optional stays
    // empty until then, which tells a missing report from a bad one.
    void Initialize() {
        std::optional<InitializationStatus> status;
        sdk->Initialize([&status](InitializationStatus reported) { status = reported; });
        Step(0.3);
        ASSERT_TRUE(status.has_value());
        ASSERT_EQ(status->getAdapterStatusMap().at(MobileAds::ADAPTER_NAME).InitializationState, AdapterStatus::State::Ready);
    }
    // Loads an ad and steps 0.6 s for the answer. A failed load gives null and its error is
    // dropped, so callers check the pointer before they use it. The callback writes to a local of
    // this function, so the step has to outlast the load.
    template <class Ad>
    std::shared_ptr<Ad> LoadNow(const std::string& id, const AdRequest& request = AdRequest::Builder().Build()) {
        std::shared_ptr<Ad> loaded;
        Ad::Load(*sdk, id, request, [&loaded](std::shared_ptr<Ad> ad, std::optional<LoadAdError>) { loaded = std::move(ad); });
        Step(0.6);
        return loaded;
    }
};

TEST_F(MobileAdsSdk, LoadsBeforeTheStartOrWithoutAnAdUnitFailWithTheSdksCodes) {
    Build();
    std::optional<LoadAdError> error;
    InterstitialAd::Load(*sdk, "test/interstitial", AdRequest::Builder().Build(),
                         [&error](std::shared_ptr<InterstitialAd>, std::optional<LoadAdError> reported) { error = reported; });
    Step(0.1);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->GetCode(), LoadAdError::ERROR_CODE_INTERNAL_ERROR);
    Initialize();
    // The SDK is ready by now, so this refusal comes from the request itself. The same variable
    // receives it, replacing the earlier code.
    InterstitialAd::Load(*sdk, "", AdRequest::Builder().Build(),
                         [&error](std::shared_ptr<InterstitialAd>, std::optional<LoadAdError> reported) { error = reported; });
    Step(0.1);
    EXPECT_EQ(error->GetCode(), LoadAdError::ERROR_CODE_INVALID_REQUEST);
}

TEST_F(MobileAdsSdk, ARewardedAdGrantsTheProfilesRewardOnceAndCannotBeShownTwice) {
    // The values checked at the end come from these two overrides, which shows that the reward is
    // read from the profile.
    Build({"gma.options.rewardType=\"Coins\"", "gma.options.rewardAmount=5"});
    Initialize();
    std::shared_ptr<RewardedAd> ad = LoadNow<RewardedAd>("test/rewarded");
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(ad->CanShowAd());
    std::vector<std::string> events;
    ad->OnAdFullScreenContentOpened().Subscribe([&events] { events.push_back("opened"); });
    ad->OnAdFullScreenContentClosed().Subscribe([&events] { events.push_back("closed"); });
    ad->OnAdFullScreenContentFailed().Subscribe(
        [&events](AdError error) { events.push_back("failed " + std::to_string(error.GetCode())); });
    ad->OnAdPaid().Subscribe([&events](AdValue value) { events.push_back("paid " + value.CurrencyCode); });
    std::optional<Reward> reward;
    ad->Show([&reward](Reward granted) { reward = granted; });
    // No step lies between Show and this check: the ad counts as used at once, not only when its
    // window opens or closes.
    EXPECT_FALSE(ad->CanShowAd());
    WatchAndClose();
    Step(0.2);
    ASSERT_TRUE(reward.has_value());
    EXPECT_EQ(reward->Type, "Coins");
    EXPECT_EQ(reward->Amount, 5.0);
    // The second show grants nothing and opens nothing. It is reported through the failed event,
    // which ends the list below as "failed 1".
    ad->Show([](Reward) {});
    Step(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "paid USD", "closed", "failed 1"}));
}

TEST_F(MobileAdsSdk, ADestroyedAdReportsNothingMore) {
    Build();
    Initialize();
    std::shared_ptr<InterstitialAd> ad = LoadNow<InterstitialAd>("test/interstitial");
    ASSERT_NE(ad, nullptr);
    int closes = 0;
    ad->OnAdFullScreenContentClosed().Subscribe([&closes] { ++closes; });
    ad->Show();
    // Long enough for the window to be up. The ad is destroyed while its window is still open, and
    // the close that follows must no longer reach the subscriber.
    Step(2.2);
    ad->Destroy();
    Window()->Close();
    Step(0.2);
    EXPECT_EQ(closes, 0);
}

TEST_F(MobileAdsSdk, AnchoredAdaptiveBannersSpanTheScreenWidthAtAHeightFitForIt) {
    Build();
    Initialize();
    // Sizes are expected in pixels, while the height limits are in points, with 160 dpi as one
    // pixel a point. At 320 dpi, 720 pixels are 360 points; the height of 56 points is then 112
    // pixels. The first two rows share one ratio, since 84/540 equals 56/360.
    struct Case {
        int width, height;
        float dpi;
        float expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {540, 960, 160.0f, 540.0f, 84.0f},     // 540 points: 84 points high
        {720, 1280, 320.0f, 720.0f, 112.0f},   // 360 points at twice the density: 56 points
        {2048, 1536, 160.0f, 2048.0f, 90.0f},  // wide: at most 90 points
        {320, 300, 160.0f, 320.0f, 50.0f},     // never under 50 points
    };
    for (const Case& c : cases) {
        Screen screen;
        screen.SetSize(c.width, c.height);
        screen.SetDpi(c.dpi);
        // Each case has its own SDK object on its own screen. The screen is declared first and so
        // outlives both the SDK and the view that refer to it. Neither initialisation nor a load
        // is needed before the size can be read.
        MobileAds local(*environment, &screen);
        BannerView view(local, "test/banner",
                        AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FULL_WIDTH),
                        AdPosition::Bottom);
        EXPECT_EQ(view.GetWidthInPixels(), c.expectedWidth) << c.width;
        EXPECT_EQ(view.GetHeightInPixels(), c.expectedHeight) << c.width;
    }
}

TEST_F(MobileAdsSdk, RequestTagsComeFromTheConfigurationAndTheRequestsExtras) {
    Build();
    RequestConfiguration::Builder builder;
    builder.SetTagForChildDirectedTreatment(TagForChildDirectedTreatment::True).SetMaxAdContentRating("PG");
    sdk->SetRequestConfiguration(builder.build());
    SandboxRequestTags fromConfiguration = sdk->TagsFor(AdRequest::Builder().Build());
    EXPECT_TRUE(fromConfiguration.childDirected);
    EXPECT_EQ(fromConfiguration.maxAdContentRating, "PG");
    EXPECT_FALSE(fromConfiguration.nonPersonalised);
    // For the same key the extra of a single request wins over the configuration: "G" replaces the
    // "PG" set above.
    SandboxRequestTags fromExtras =
        sdk->TagsFor(AdRequest::Builder().AddExtra("max_ad_content_rating", "G").AddExtra("npa", "1").Build());
    EXPECT_EQ(fromExtras.maxAdContentRating, "G");
    EXPECT_TRUE(fromExtras.nonPersonalised);
    // A default configuration replaces the earlier one as a whole. The tag is still present but
    // its value is now false, which is why the two fields are checked separately.
    sdk->SetRequestConfiguration(RequestConfiguration::Builder().build());
    EXPECT_FALSE(sdk->TagsFor(AdRequest::Builder().Build()).childDirected);
    EXPECT_TRUE(sdk->TagsFor(AdRequest::Builder().Build()).hasChildDirectedTag);
}

}  // namespace
