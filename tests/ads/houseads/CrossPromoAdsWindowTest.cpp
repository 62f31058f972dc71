/*
 * Checks what a window loads when it opens: the configuration of one promoted app, its pictures,
 * its store link and its translated name. Each test writes app files to disk, sets the promotion
 * list, loads the view and opens a window, then inspects the scene and the log. Pictures are
 * filled in one after another, and a missing or unusable one ends that walk, while a picture
 * already set in the scene does not. What a window has loaded is kept, so a later open needs
 * neither the files nor a second error message.
 */
#include "ads/houseads/CrossPromoAdsWindow.h"

#include <gtest/gtest.h>

#include "ads/houseads/CrossPromoAdsWindowFullScreen.h"
#include "tests/ads/houseads/HouseAdsFixture.h"
#include "tests/support/LogCapture.h"

namespace houseads_test {
namespace window_test {

// Nothing is written in advance, because the tests differ in which files exist.
class CrossPromoAdsWindowTest : public HouseAdsFixture {};

TEST_F(CrossPromoAdsWindowTest, PicturesLoadInListOrderAsCentredSimpleSpritesKeepingTheirAspect) {
    WriteCompleteApp("com.test.alpha");
    Promote({"com.test.alpha"});
    CrossPromoAdsView& houseAds = LoadView();
    LogCapture log;
    houseAds.ShowInterstitial(nullptr);
    for (const char* path : {"Interstitial/Splash", "Interstitial/Strip", "Interstitial/Icon"}) {
        Image& image = ImageAt(path);
        // Stops the test on a missing sprite, since the lines below dereference it.
        ASSERT_NE(image.GetSprite(), nullptr) << path;
        EXPECT_EQ(image.GetSprite()->Pivot(), Vector2(0.5f, 0.5f)) << path;
        EXPECT_EQ(image.Type(), ImageType::Simple) << path;
        EXPECT_TRUE(image.PreserveAspect()) << path;
    }
    // The pictures differ in width, so these checks also show that each image received its own
    // picture and not its neighbour's.
    EXPECT_EQ(ImageAt("Interstitial/Splash").GetSprite()->GetTexture()->Width(), 54);
    EXPECT_EQ(ImageAt("Interstitial/Strip").GetSprite()->GetTexture()->Width(), 1024);
    // The message part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(CrossPromoAdsWindowTest, AMissingSplashStopsTheWalkSoNoPictureLoads) {
    WriteApp("com.test.alpha");
    // The banner and icon files exist but no splash is written. The strip and icon images
    // therefore stay empty only because the walk ended at the splash.
    WritePicture("com.test.alpha_Banner", 1024, 150);
    WritePicture("com.test.alpha_Icon", 32, 32);
    Promote({"com.test.alpha"});
    CrossPromoAdsView& houseAds = LoadView();
    LogCapture log;
    houseAds.ShowInterstitial(nullptr);
    EXPECT_TRUE(IsOpen("Interstitial"));  // a missing picture is no error
    EXPECT_FALSE(ImageAt("Interstitial/Splash").HasPicture());
    EXPECT_FALSE(ImageAt("Interstitial/Strip").HasPicture());
    EXPECT_FALSE(ImageAt("Interstitial/Icon").HasPicture());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(CrossPromoAdsWindowTest, APictureSetInTheSceneIsKeptAndTheWalkGoesOnPastIt) {
    WriteCompleteApp("com.test.alpha");
    Promote({"com.test.alpha"});
    CrossPromoAdsView& houseAds = LoadView();
    // Two by two pixels of four bytes each make the 16 bytes of the buffer.
    RgbaImage own{2, 2, std::vector<std::uint8_t>(16, 9)};
    auto scenePicture = Sprite::Create(std::make_shared<const Texture>(own, "scene"));
    // Set before the window opens, as that is when empty images are filled.
    ImageAt("Interstitial/Splash").SetSprite(scenePicture);
    houseAds.ShowInterstitial(nullptr);
    // Compares the sprite itself, not its content: the scene's own object must still be there
    // although a splash file exists.
    EXPECT_EQ(ImageAt("Interstitial/Splash").GetSprite(), scenePicture);
    EXPECT_TRUE(ImageAt("Interstitial/Icon").HasPicture());
}

TEST_F(CrossPromoAdsWindowTest, ABannerOfTheWrongSizeIsLoggedWithItsSizeAndStillShown) {
    WriteApp("com.test.alpha");
    // Only the width is off, 1200 instead of 1024. The error names the actual size, the expected
    // size and the path, and the picture is used all the same.
    WritePicture("com.test.alpha_Banner", 1200, 150);
    Promote({"com.test.alpha"});
    CrossPromoAdsView& houseAds = LoadView();
    LogCapture log;
    houseAds.ShowBanner();
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{
                  "BackFill Banner loaded with wrong size(1200x150) use (1024x150)! (AppConfig/BackFill/com.test.alpha_Banner)"});
    ASSERT_TRUE(ImageAt("Banner_Bottom/Picture").HasPicture());
    EXPECT_EQ(ImageAt("Banner_Bottom/Picture").GetSprite()->GetTexture()->Width(), 1200);
}

TEST_F(CrossPromoAdsWindowTest, OpeningTwiceLoadsConfigurationAndPicturesOnce) {
    WriteCompleteApp("com.test.alpha");
    Promote({"com.test.alpha"});
    CrossPromoAdsView& houseAds = LoadView();
    houseAds.ShowInterstitial(nullptr);
    // Keeps the sprite so that the second open can be compared by identity: an equal picture that
    // had been loaded again would not pass.
    auto firstSplash = ImageAt("Interstitial/Splash").GetSprite();
    Window("Interstitial").Close();
    // Gone from disk: a second open can only be served from what the first one loaded.
    std::filesystem::remove_all(Root() / "AppConfig" / "BackFill");
    LogCapture log;
    houseAds.ShowInterstitial(nullptr);
    EXPECT_TRUE(IsOpen("Interstitial"));
    EXPECT_EQ(ImageAt("Interstitial/Splash").GetSprite(), firstSplash);
    EXPECT_EQ(Window("Interstitial").LinkUri(), "market://details?id=com.test.alpha");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(CrossPromoAdsWindowTest, WithoutALinkForTheStoreTheButtonOpensTheMakersSite) {
    // The app has links, but none for the store in use, so the link falls back to the maker's
    // site. The second app, written without any links, ends at the same address.
    WriteApp("com.test.alpha", R"("Links": {"STORE_APPSTORE": "https://apps.example/alpha"})");
    WriteApp("com.test.beta");
    Promote({"com.test.alpha"});
    CrossPromoAdsView& houseAds = LoadView();
    houseAds.ShowReward(nullptr);
    EXPECT_EQ(Window("Reward").LinkUri(), "https://maker.test/");
    // The address that LinkUri returned is also the one that a click opens.
    Window("Reward").OnLinkClick();
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{"https://maker.test/"});

    Promote({"com.test.beta"});  // no Links at all
    houseAds.ShowInterstitial(nullptr);
    EXPECT_EQ(Window("Interstitial").LinkUri(), "https://maker.test/");
}

TEST_F(CrossPromoAdsWindowTest, OneDrawServesThePicturesTheLinkAndTheName) {
    for (const char* appId : {"com.test.alpha", "com.test.beta", "com.test.gamma"}) {
        WriteCompleteApp(appId);
    }
    Promote({"com.test.alpha", "com.test.beta", "com.test.gamma"});
    CrossPromoAdsView& houseAds = LoadView();
    for (int open = 0; open < 5; ++open) {
        houseAds.ShowInterstitial(nullptr);
        auto& window = static_cast<CrossPromoAdsWindowFullScreen&>(Window("Interstitial"));
        // The app is read back from the window on each pass, so the test holds whichever one was
        // drawn. If com.test.beta was drawn, the splash must be
        // AppConfig/BackFill/com.test.beta_Splash and the link and name must carry the same id; a
        // separate draw for any of them could mix two apps.
        std::string appId = window.PromotedAppConfig()->AppId;
        EXPECT_EQ(ImageAt("Interstitial/Splash").GetSprite()->GetTexture()->Name(), "AppConfig/BackFill/" + appId + "_Splash");
        EXPECT_EQ(window.LinkUri(), "market://details?id=" + appId);
        EXPECT_EQ(window.GetTranslatedAppName(), "Name of " + appId);
        window.Close();
    }
}

// One way to spoil the splash. The writer is a plain function pointer, so the lambdas given for it
// cannot capture anything, and mention is a text that the first logged error has to contain.
struct BadPicture {
    const char* name;
    void (*writeSplash)(HouseAdsFixture& fixture);
    const char* mention;
};

class UnusablePicture : public HouseAdsFixture, public ::testing::WithParamInterface<BadPicture> {};

TEST_P(UnusablePicture, IsLoggedOnceAndSkippedLikeAMissingOne) {
    WriteCompleteApp("com.test.alpha");
    // Runs after the complete app is written, so it replaces the good splash and leaves the other
    // pictures usable.
    GetParam().writeSplash(*this);
    Promote({"com.test.alpha"});
    CrossPromoAdsView& houseAds = LoadView();
    LogCapture log;
    houseAds.ShowInterstitial(nullptr);
    EXPECT_TRUE(IsOpen("Interstitial"));
    EXPECT_FALSE(ImageAt("Interstitial/Splash").HasPicture());
    EXPECT_FALSE(ImageAt("Interstitial/Icon").HasPicture());  // the walk stopped there
    Window("Interstitial").Close();
    // The second open must not log again: the two errors counted below come from both opens
    // together.
    houseAds.ShowInterstitial(nullptr);
    std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);  // the decoder's reason, then what became of the picture
    EXPECT_NE(errors.front().find(GetParam().mention), std::string::npos) << errors.front();
    EXPECT_EQ(errors.back(),
              "CrossPromo - Interstitial: the picture AppConfig/BackFill/com.test.alpha_Splash cannot be "
              "used; it is skipped like a missing one");
}

// The corrupt case holds text in place of a picture, and its error has to name the file. The
// oversized case is a real picture, and its error has to give the width of 4097.
INSTANTIATE_TEST_SUITE_P(
    CrossPromoAdsWindow, UnusablePicture,
    ::testing::Values(
        BadPicture{"corrupt",
                   [](HouseAdsFixture& f) { f.WriteFile("AppConfig/BackFill/com.test.alpha_Splash.png", "not a picture"); },
                   "com.test.alpha_Splash"},
        BadPicture{"oversized", [](HouseAdsFixture& f) { f.WritePicture("com.test.alpha_Splash", 4097, 2); }, "4097"}),
    [](const ::testing::TestParamInfo<BadPicture>& info) { return std::string(info.param.name); });

// The name expected for one app under one device locale.
struct NameCase {
    const char* appId;
    const char* locale;
    const char* name;
};

class TranslatedAppName : public HouseAdsFixture, public ::testing::WithParamInterface<NameCase> {};

// The device language through every fallback, the store's own names first.
TEST_P(TranslatedAppName, FollowsTheDeviceLanguage) {
    // Portuguese appears twice: as "pt" in the general names and as "pt-BR" in the names for one
    // store. That lets the cases tell an exact match in the store's list from a fallback to the
    // plain language.
    WriteApp("com.test.alpha", R"("LocalizedAppName": {"en": "Alpha", "pt": "Alfa", "he": "אלפא"},
                                  "LocalizedAppNameStores": {"STORE_GOOGLEPLAY": {"pt-BR": "Alfa Brasil"}})");
    // This app has a French name only, so neither the device language of its case nor English can
    // be found.
    WriteApp("com.test.nameless", R"("LocalizedAppName": {"fr": "Sans nom"})");
    // The locale is set before the window opens, because the name is put into the text at that
    // point.
    locale = GetParam().locale;
    Promote({GetParam().appId});
    LoadView().ShowInterstitial(nullptr);
    EXPECT_EQ(Object("Interstitial/AppName").GetComponent<Text>()->GetText(), GetParam().name);
}

// pt_BR finds the store's own name, while pt_PT has no exact entry and falls back to "pt". iw_IL
// uses the older code for Hebrew and has to reach the "he" entry. sw_KE has no entry and the empty
// locale names no language, so both end at English. The app without a German or English name shows
// the fixed text instead of its French name.
INSTANTIATE_TEST_SUITE_P(CrossPromoAdsWindow, TranslatedAppName,
                         ::testing::Values(NameCase{"com.test.alpha", "pt_BR", "Alfa Brasil"},
                                           NameCase{"com.test.alpha", "pt_PT", "Alfa"},
                                           NameCase{"com.test.alpha", "iw_IL", "אלפא"},
                                           NameCase{"com.test.alpha", "sw_KE", "Alpha"}, NameCase{"com.test.alpha", "", "Alpha"},
                                           NameCase{"com.test.nameless", "de_DE", "Can't localize AppName"}));

}  // namespace window_test
}  // namespace houseads_test
