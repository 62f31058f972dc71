/*
 * Checks the timing of the full-screen windows, namely the fill bar, the close button and the
 * background fade, and how banners keep clear of the screen's unsafe edges. The timing tests set
 * the game's time scale to 0 and step by seconds, so they pass only if the windows run on unscaled
 * time. The reveal test runs once for each pairing of ad kind and skippable setting and follows
 * one window along a single timeline. The banner tests need one world step after the show, because
 * the correction happens when the banner starts.
 */
#include "ads/houseads/CrossPromoAdsWindowFullScreen.h"

#include <gtest/gtest.h>

#include "ads/houseads/CrossPromoAdsBannerCorrectToSaveArea.h"
#include "tests/ads/houseads/HouseAdsFixture.h"
#include "tests/support/LogCapture.h"
#include "util/tween/Easing.h"

namespace houseads_test {
namespace fullscreen_test {

// One run of the reveal test. The field skippable is the setting written before the view loads,
// and seconds is the wait expected for that kind under it.
struct RevealCase {
    const char* name;
    AdsType kind;
    bool skippable;
    float seconds;
};

class CloseButtonReveal : public HouseAdsFixture, public ::testing::WithParamInterface<RevealCase> {
protected:
    CloseButtonReveal() {
        WriteCompleteApp("com.test.alpha");
        Promote({"com.test.alpha"});
    }
    // Shows the given kind and returns the name of its window, which the scene lookups use as a
    // path prefix. Kinds other than the two rewarded ones open the interstitial. The callbacks are
    // null, and the test closes such a window, so a close has to work without a callback.
    std::string Open(CrossPromoAdsView& houseAds, AdsType kind) {
        switch (kind) {
            case AdsType::Reward: houseAds.ShowReward(nullptr); return "Reward";
            case AdsType::RewardedInterstitial: houseAds.ShowRewardedInterstitial(nullptr); return "RewardedInterstitial";
            default: houseAds.ShowInterstitial(nullptr); return "Interstitial";
        }
    }
};

// Real time throughout: the game's time scale is 0, as it may be while an ad is up.
TEST_P(CloseButtonReveal, AppearsOnlyAfterTheBarFilledForItsKindAndStore) {
    const RevealCase& test = GetParam();
    // Set before the view is loaded, so the wait time is worked out with the setting in place.
    SetSkippableReward(test.skippable);
    CrossPromoAdsView& houseAds = LoadView();
    world->GetTime().SetTimeScale(0.0f);
    std::string window = Open(houseAds, test.kind);
    EXPECT_EQ(static_cast<CrossPromoAdsWindowFullScreen&>(Window(window)).WaitTime(), test.seconds);
    EXPECT_EQ(CloseScale(window), 0.0f);
    EXPECT_EQ(ImageAt(window + "/Bar").FillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(ImageAt(window + "/Bar").GetColor().a, 0.5f);

    StepSeconds(test.seconds / 2);
    EXPECT_NEAR(ImageAt(window + "/Bar").FillAmount(), 0.5f, 0.02f);
    // One tenth of a second before the end. For a wait of 5 s this is 2.5 + 2.4 = 4.9 s, and the
    // button must still be hidden.
    StepSeconds(test.seconds / 2 - 0.1);
    EXPECT_EQ(CloseScale(window), 0.0f);
    // From here on the time counts from the full bar: this step ends 0.15 s after it, the next at
    // 0.4 s where the scale is above 1, and the one after at 0.6 s where it has settled at 1.
    StepSeconds(0.25);  // the bar is full; the button grows with an overshoot
    EXPECT_EQ(ImageAt(window + "/Bar").FillAmount(), 1.0f);
    EXPECT_GT(CloseScale(window), 0.0f);
    StepSeconds(0.25);
    EXPECT_GT(CloseScale(window), 1.0f);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(CloseScale(window), 1.0f);
    // The bar's alpha goes from the 0.5 of the wait to 1, and is checked 1.1 s after the bar was
    // full.
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(ImageAt(window + "/Bar").GetColor().a, 1.0f);
    EXPECT_TRUE(IsOpen(window));  // it never closes by itself

    // Opening again starts the wait over.
    Window(window).Close();
    // The scale was 1 before the close, so finding 0 here shows that opening resets the button.
    Open(houseAds, test.kind);
    EXPECT_EQ(CloseScale(window), 0.0f);
}

// The skippable setting halves the wait of both rewarded kinds from 10 s to 5 s and leaves the
// interstitial at 3 s. The case names become part of the test names, so gtest requires them to be
// unique and without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    CrossPromoAdsWindowFullScreen, CloseButtonReveal,
    ::testing::Values(RevealCase{"InterstitialOnASkippableStore", AdsType::Interstitial, true, 3.0f},
                      RevealCase{"InterstitialOnAPlainStore", AdsType::Interstitial, false, 3.0f},
                      RevealCase{"RewardOnASkippableStore", AdsType::Reward, true, 5.0f},
                      RevealCase{"RewardOnAPlainStore", AdsType::Reward, false, 10.0f},
                      RevealCase{"RewardedInterstitialOnASkippableStore", AdsType::RewardedInterstitial, true, 5.0f},
                      RevealCase{"RewardedInterstitialOnAPlainStore", AdsType::RewardedInterstitial, false, 10.0f}),
    [](const ::testing::TestParamInfo<RevealCase>& info) { return std::string(info.param.name); });

class FullScreenWindow : public HouseAdsFixture {
protected:
    FullScreenWindow() {
        WriteCompleteApp("com.test.alpha");
        Promote({"com.test.alpha"});
    }
};

TEST_F(FullScreenWindow, BackgroundFadesInInRealTimeToAlmostOpaqueWhite) {
    CrossPromoAdsView& houseAds = LoadView();
    world->GetTime().SetTimeScale(0.0f);
    // A colour unlike the expected one, so the next check proves that opening sets all four
    // channels and not only the alpha.
    ImageAt("Interstitial/Background").SetColor(Color::Red());
    houseAds.ShowInterstitial(nullptr);
    EXPECT_EQ(ImageAt("Interstitial/Background").GetColor(), (Color{1.0f, 1.0f, 1.0f, 0.0f}));
    StepSeconds(0.1);
    // Half of the final 0.92 after 0.1 s. By 0.3 s the fade is over and the end value is compared
    // exactly.
    EXPECT_NEAR(ImageAt("Interstitial/Background").GetColor().a, 0.46f, 0.05f);
    StepSeconds(0.2);
    EXPECT_EQ(ImageAt("Interstitial/Background").GetColor(), (Color{1.0f, 1.0f, 1.0f, 0.92f}));
}

TEST_F(FullScreenWindow, TheLogNamesTheDeviceLanguageWhenTheNameIsSet) {
    locale = "pt_BR";
    CrossPromoAdsView& houseAds = LoadView();
    LogCapture log;
    houseAds.ShowInterstitial(nullptr);
    // The device reports the locale with an underscore, while the log has it with a hyphen. The
    // text is matched as written, including the spelling of its prefix.
    EXPECT_EQ(log.Count("CrossPomo - appname lang: 'pt-BR'"), 1u);
}

TEST_F(FullScreenWindow, BannersKeepClearOfTheUnsafeStripOfTheirEdge) {
    // The safe area runs from y = 60 to 60 + 1740 = 1800 on a screen 1920 pixels high, which
    // leaves 120 at the top.
    screen.SetSafeArea(Rect(0.0f, 60.0f, 1080.0f, 1740.0f));  // 60 px at the bottom, 120 px at the top
    CrossPromoAdsView& houseAds = LoadView();
    houseAds.ShowBanner();
    Window("Banner_Top").Show();
    world->Step(0.02);  // they correct themselves when they start
    // Positions are in canvas units of two pixels: 60 px move the bottom banner up by 30, and 120
    // px move the top one down by 60, hence the minus sign.
    EXPECT_EQ(Object("Banner_Bottom").GetComponent<RectTransform>()->AnchoredPosition(), Vector2(0.0f, 30.0f));
    EXPECT_EQ(Object("Banner_Top").GetComponent<RectTransform>()->AnchoredPosition(), Vector2(0.0f, -60.0f));
}

TEST_F(FullScreenWindow, ABannerAlignedToNeitherEdgeIsReportedAndLeftWhereItIs) {
    CrossPromoAdsView& houseAds = LoadView();
    // The value has to be changed before the banner is shown, since it is read when the banner
    // starts.
    Object("Banner_Bottom").GetComponent<CrossPromoAdsBannerCorrectToSaveArea>()->align = Align::Full;
    LogCapture log;
    houseAds.ShowBanner();
    world->Step(0.02);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Can't process value of allign 'Full'!"});
    EXPECT_EQ(Object("Banner_Bottom").GetComponent<RectTransform>()->AnchoredPosition(), Vector2(0.0f, 0.0f));
}

}  // namespace fullscreen_test
}  // namespace houseads_test
