/*
 * Tests the sandbox ad SDK's inspector page as a user meets it, in the world's scene objects. A
 * button click or a direct call opens the page; the tests then read the text of its "Body" child
 * and press its "Close" child. Page() looks the page up afresh on each call, so a null result is
 * also how the tests see that it has gone or was never drawn. The world is stepped before
 * callbacks and closing are checked.
 */
#include <optional>

#include <gtest/gtest.h>

#include "debug/OpenAdInspectorButton.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/gma/AppOpenAd.h"
#include "platform/gma/MobileAds.h"
#include "tests/ads/admob/AdmobFixture.h"

namespace {

using admob_test::AdmobFixture;
using namespace GoogleMobileAds;

// The SDK's inspector page, opened from the debug button, over the adapter's real units.
class AdInspector : public AdmobFixture {
protected:
    // A child already marked destroyed is passed over, so a page on its way out doesn't count as
    // open. Null means either that the overlay root doesn't exist or that it holds no page.
    SceneObject* Page() const {
        SceneObject* root = world->Find(TestAdOverlay::ROOT_NAME);
        if (root == nullptr) {
            return nullptr;
        }
        for (const auto& child : root->Children()) {
            if (child->Name().starts_with("Inspector_") && !child->IsDestroyed()) {
                return child.get();
            }
        }
        return nullptr;
    }
    // With no page open the text is empty, so a search in it fails as an ordinary expectation
    // instead of following a null pointer.
    std::string PageText() const {
        SceneObject* page = Page();
        return page != nullptr ? page->FindChild("Body")->GetComponent<Text>()->GetText() : std::string();
    }
    // A debug button in the scene, injected like the console's.
    Button& InspectorButton() {
        SceneObject& object = world->CreateObject("BtnAdInspector");
        object.AddComponent<RectTransform>();
        auto& button = object.AddComponent<Button>();
        container.Inject(object.AddComponent<OpenAdInspectorButton>());
        Step(FRAME);
        return button;
    }
};

TEST_F(AdInspector, ListsEveryUnitWithItsLastLoadAndShowStaysCurrentAndCloses) {
    // The fill=0 setting makes the interstitial's load fail while the rewarded ad still loads,
    // which puts one unit of each outcome on the page.
    AdmobImplementation& adapter = Start({AdsType::Interstitial, AdsType::Reward}, {"gma.ads.interstitial.fill=0"});
    ASSERT_TRUE(adapter.IsReadyForShow(AdsType::Reward));
    std::optional<bool> rewarded;
    adapter.ShowReward([&rewarded](bool earned) { rewarded = earned; });
    WatchAndClose();
    Step(1.0);
    ASSERT_EQ(rewarded, true);

    InspectorButton().Click();
    ASSERT_NE(Page(), nullptr);
    EXPECT_TRUE(sdk->IsAdInspectorOpen());
    std::string text = PageText();
    // A search with rfind from position 0 can match only at the very start, so this checks a
    // prefix.
    EXPECT_EQ(text.rfind("AdMob sandbox SDK · initialised\n", 0), 0u) << text;
    EXPECT_NE(text.find("Rewarded · test/rewarded\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  Show: closed, reward earned (at "), std::string::npos) << text;
    EXPECT_NE(text.find(", 1 show\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Interstitial · test/interstitial\n  Load: failed: "), std::string::npos) << text;
    EXPECT_NE(text.find("  Show: none yet, 0 shows"), std::string::npos) << text;

    // Results that come while it is open show on the page.
    AppOpenAd::Load(*sdk, "test/app-open-extra", ScreenOrientation::Portrait, AdRequest::Builder().Build(), {});
    Step(0.6);
    EXPECT_NE(PageText().find("App open · test/app-open-extra\n  Load: loaded (at "), std::string::npos) << PageText();

    // Opening over an open page is refused through the callback; the flag tells a callback that
    // never came from one that came without an error.
    std::optional<AdInspectorError> second;
    bool secondReported = false;
    sdk->OpenAdInspector([&](std::optional<AdInspectorError> error) {
        secondReported = true;
        second = error;
    });
    Step(FRAME);
    ASSERT_TRUE(secondReported);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->GetCode(), AdInspectorError::ERROR_CODE_ALREADY_OPEN);

    Page()->FindChild("Close")->GetComponent<Button>()->Click();
    Step(FRAME);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_FALSE(sdk->IsAdInspectorOpen());
    // Turns true only when the callback comes without an error, which here is the report of a
    // normal close.
    bool closed = false;
    sdk->OpenAdInspector([&closed](std::optional<AdInspectorError> error) { closed = !error.has_value(); });
    ASSERT_NE(Page(), nullptr);
    Page()->FindChild("Close")->GetComponent<Button>()->Click();
    Step(FRAME);
    EXPECT_TRUE(closed);
}

TEST_F(AdInspector, BeforeTheSdkStartedItAnswersAnErrorAndDrawsNothing) {
    Build();
    std::optional<AdInspectorError> error;
    sdk->OpenAdInspector([&error](std::optional<AdInspectorError> reported) { error = reported; });
    Step(FRAME);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->GetCode(), AdInspectorError::ERROR_CODE_INTERNAL_ERROR);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_FALSE(sdk->IsAdInspectorOpen());
}

}  // namespace
