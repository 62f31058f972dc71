/*
 * Drives the banner unit through the adapter: loading, showing, hiding, retrying after a failure
 * and disposing. Time moves only when a test steps it, so each check falls at a known point of the
 * SDK start, the load or the retry delay. A loaded banner stays hidden until it is asked for, and
 * refused calls are recognised by their log lines. A separate test covers the conversion of banner
 * positions, which needs no SDK.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/gma/BannerView.h"
#include "tests/ads/admob/AdmobFixture.h"

namespace {

using admob_test::AdmobFixture;

class AdmobBannerUnit : public AdmobFixture {};

TEST_F(AdmobBannerUnit, StaysHiddenOnceLoadedAndReportsItsSizeWithTheExtraHeightOnlyWhileShown) {
    Build();
    AllowAds();
    adapter = std::make_unique<AdmobImplementation>(container);
    adapter->Init({AdsType::Banner});
    Step(0.25);  // the SDK started and the unit's first load is out
    // The load takes 0.5 s and is still running, so this show is refused. It is not remembered
    // either: once loaded, the banner is still not drawn and reports an empty size.
    adapter->ShowBanner();
    EXPECT_EQ(log.Count("Admob - Banner - Can't Show: False, True"), 1u);
    Step(0.75);
    ASSERT_TRUE(adapter->IsReadyForShow(AdsType::Banner));
    ASSERT_NE(adapter->Banner().View(), nullptr);
    EXPECT_FALSE(adapter->Banner().View()->IsDrawn());
    EXPECT_EQ(adapter->GetBannerSize(), BannerSize{});

    adapter->ShowBanner();
    EXPECT_TRUE(adapter->IsExecutionNow(AdsType::Banner));
    EXPECT_TRUE(adapter->Banner().View()->IsDrawn());
    // Full width of the 540 x 960 screen at 160 dpi; the adaptive height for 540 points is 84.
    EXPECT_EQ(adapter->GetBannerSize(), (BannerSize{540.0f, 84.0f + AdmobBanner::EXTRA_HEIGHT_PIXELS}));
    // A second show of a visible banner is refused and logged; it does not restart anything.
    adapter->ShowBanner();
    EXPECT_EQ(log.Count("Admob - Banner - Can't Show: True, False"), 1u);
    // The paid report comes a little after the show, so a few frames are stepped before looking
    // for it.
    Step(0.2);
    EXPECT_EQ(log.Count("Admob - Banner - OnAdPaid"), 1u);

    adapter->HideBanner();
    EXPECT_FALSE(adapter->Banner().View()->IsDrawn());
    EXPECT_EQ(adapter->GetBannerSize(), BannerSize{});
    adapter->HideBanner();
    EXPECT_EQ(log.Count("Admob - Banner - Can't Hide: False"), 1u);
}

// The loaded and failed reports of one view can both be on their way to the main thread; the
// failure then still destroys the view, whatever the ads service did with it meanwhile.
TEST_F(AdmobBannerUnit, AFailureReportAfterTheLoadDestroysTheViewAndTheNewOneStaysHidden) {
    Build();
    AllowAds();
    adapter = std::make_unique<AdmobImplementation>(container);
    adapter->Init({AdsType::Banner});
    Step(0.25);
    GoogleMobileAds::BannerView* view = adapter->Banner().View();
    ASSERT_NE(view, nullptr);
    // Both events are raised by hand with no frame between them, so both wait in the main-thread
    // queue together.
    view->OnBannerAdLoaded().Invoke();
    view->OnBannerAdLoadFailed().Invoke(GoogleMobileAds::LoadAdError(2, "Network error."));
    // One frame delivers both in order: the load is logged first, then the failure removes the
    // view, so the unit must end up not ready.
    world->Step(FRAME);
    EXPECT_EQ(log.Count("Admob - Banner - OnLoaded - try hide automaticaly"), 1u);
    EXPECT_EQ(log.Count("Admob - Banner - OnLoadFailed: 'Network error.'"), 1u);
    EXPECT_FALSE(adapter->IsExecutionNow(AdsType::Banner));
    EXPECT_FALSE(adapter->IsReadyForShow(AdsType::Banner));
    EXPECT_EQ(adapter->Banner().View(), nullptr);
    // Long enough for the error delay and the 0.5 s load of the new view, which must again stay
    // hidden.
    Step(16.0);
    ASSERT_TRUE(adapter->IsReadyForShow(AdsType::Banner));
    EXPECT_FALSE(adapter->Banner().View()->IsDrawn());
    EXPECT_FALSE(adapter->IsExecutionNow(AdsType::Banner));
}

TEST_F(AdmobBannerUnit, AFailedLoadIsRetriedAfterTheErrorDelayWithoutLimit) {
    // A fill of 0 makes every load fail, and the single listed error fixes the message that the
    // log lines are compared with.
    Start({AdsType::Banner}, {"gma.ads.banner.fill=0", R"(gma.ads.banner.errors=[{"code":3,"message":"No fill."}])"});
    EXPECT_EQ(log.Count("Admob - Banner - OnLoadFailed: 'No fill.'"), 1u);
    // Start already used 1 s, in which the first load failed. At 15.5 s after Init the retry is
    // still to come; at 17 s it has gone out and failed as well.
    Step(14.5);
    EXPECT_EQ(log.Count("Admob - Banner - LoadAd"), 1u);
    Step(1.5);
    EXPECT_EQ(log.Count("Admob - Banner - OnLoadFailed: 'No fill.'"), 2u);
    EXPECT_EQ(log.Count("Admob - Banner - LoadAd"), 2u);
}

TEST_F(AdmobBannerUnit, DisposeHidesAShownBannerAndLeavesAHiddenOneAlone) {
    Start({AdsType::Banner});
    // Disposing with a hidden banner logs no hide and keeps the loaded ad ready, so the same unit
    // can still be shown afterwards.
    adapter->Dispose();
    EXPECT_FALSE(log.Contains("Admob - Banner - Hide"));
    EXPECT_TRUE(adapter->IsReadyForShow(AdsType::Banner));
    adapter->ShowBanner();
    adapter->Dispose();
    EXPECT_EQ(log.Count("Admob - Banner - Hide"), 1u);
    EXPECT_FALSE(adapter->IsExecutionNow(AdsType::Banner));
}

TEST(AdmobBannerPosition, ConvertsEveryPositionTheSdkHasAndRefusesTheOthers) {
    using GoogleMobileAds::AdPosition;
    const std::pair<BannerPos, AdPosition> known[] = {
        {BannerPos::TOP_LEFT, AdPosition::TopLeft},     {BannerPos::TOP_CENTER, AdPosition::Top},
        {BannerPos::TOP_RIGHT, AdPosition::TopRight},   {BannerPos::BOTTOM_LEFT, AdPosition::BottomLeft},
        {BannerPos::BOTTOM_CENTER, AdPosition::Bottom}, {BannerPos::BOTTOM_RIGHT, AdPosition::BottomRight},
        {BannerPos::CENTER_CENTER, AdPosition::Center},
    };
    for (const auto& [position, expected] : known) {
        EXPECT_EQ(AdmobBanner::ConvertBannerPos_Velto2Admob(position), expected);
    }
    // These two positions have no counterpart in the SDK, so the conversion must throw instead of
    // picking a near one.
    for (BannerPos position : {BannerPos::CENTER_LEFT, BannerPos::CENTER_RIGHT}) {
        try {
            AdmobBanner::ConvertBannerPos_Velto2Admob(position);
            // Reached only if the conversion returned; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), "Strange use of '" + std::string(EnumName(position)) +
                                                     "' (Can't convert 'Velto' BannerPos into 'Admob' AdPosition)");
        }
    }
}

}  // namespace
