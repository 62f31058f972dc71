/*
 * Drives the rate, more-games and privacy buttons of the parents' panel and checks what each does
 * for a given target store. The fixture starts a headless game under a store override, jumps to
 * the dress-up scene and opens the panel; a test then clicks buttons and reads the results from
 * the game's own services. Links are judged by the list UrlOpener keeps, and a remembered rating
 * by the preference key. A test calls Open first, since the other helpers use the game it creates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/TargetStore.h"
#include "composition/GameApp.h"
#include "parentalgate/ParentalGate.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/automation/ScriptRunner.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/services/PreferenceStore.h"
#include "platform/engine/services/UrlOpener.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "storelinks/RateService.h"
#include "storelinks/StoreLinksSettings.h"
#include "tests/composition/HeadlessOptions.h"
#include "tests/support/ResourcesWithoutHouseAds.h"
#include "tests/support/TempDir.h"

namespace store_link_buttons_test {

const std::string PANEL = "Canvas/PanelParents";

// The shipped dress-up scene with its parents' corner opened, for a build targeting `store`.
class StoreLinkButtons : public ::testing::Test {
protected:
    // The override comes before the game is built, so start-up and scene loading already run for
    // the chosen store. Loading the scene directly skips the five seconds of the loading bar, and
    // one frame is stepped after the load and after the click.
    void Open(StoreId store) {
        _store = std::make_unique<TargetStore::ScopedOverride>(store);
        _app = std::make_unique<GameApp>(HeadlessOptions(_data.Path(), dressup_test::ResourcesWithoutHouseAds(_data.Path())));
        ASSERT_TRUE(_app->Start());
        ASSERT_TRUE(_app->GetWorld().Scenes().LoadSceneNow("GameDressUp"));
        _app->GetWorld().Step(1.0 / 60.0);
        Click(Object("Canvas/BtnParents"));
        _app->GetWorld().Step(1.0 / 60.0);
        ASSERT_TRUE(Object(PANEL).IsActiveInHierarchy());
    }
    // The game goes first, so that it is still under the store override while it shuts down.
    void TearDown() override {
        _app.reset();
        _store.reset();
    }

    SceneObject& Object(const std::string& path) {
        SceneObject* object = ScriptRunner::FindByPath(_app->GetWorld(), path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    // Calls the button's handler directly, with no pointer input or hit test in between. That is
    // why it checks IsInteractable itself; whether the object is active is left to the test.
    static void Click(SceneObject& object) {
        Button* button = object.GetComponent<Button>();
        ASSERT_NE(button, nullptr) << object.Name();
        ASSERT_TRUE(button->IsInteractable()) << object.Name();
        button->OnPointerClick(PointerEventData{});
    }
    const std::vector<std::string>& Opened() { return _app->Container().Resolve<UrlOpener>().Opened(); }
    ParentalGate& Gate() { return _app->Container().Resolve<ParentalGate>(); }

    dressup_test::TempDir _data;
    std::unique_ptr<TargetStore::ScopedOverride> _store;
    std::unique_ptr<GameApp> _app;
};

// Each button asks the parental gate first: backing out of it opens nothing.
TEST_F(StoreLinkButtons, EveryButtonAsksTheParentalGateFirst) {
    Open(StoreId::STORE_GOOGLEPLAY);
    for (const char* button : {"/BtnRate", "/BtnMoreGames", "/BtnPrivacy"}) {
        Click(Object(PANEL + button));
        EXPECT_TRUE(Gate().IsShowing()) << button;
        // Cancelling inside the loop closes the gate before the next button is clicked, so each
        // IsShowing check speaks for its own button.
        Gate().Cancel();
        EXPECT_FALSE(Gate().IsShowing()) << button;
    }
    EXPECT_TRUE(Opened().empty());
    // The rate button was among those clicked, so a missing key shows that a cancelled gate does
    // not count as a rating.
    EXPECT_FALSE(_app->Preferences().HasKey(RateService::RATED_PREFS_KEY));
}

TEST_F(StoreLinkButtons, OnGooglePlayEachButtonOpensItsPageAndRatingIsRemembered) {
    Open(StoreId::STORE_GOOGLEPLAY);
    // With the gate off a click acts at once, and the checks below need no frame in between.
    Gate().SetEnabled(false);
    ASSERT_TRUE(Object(PANEL + "/BtnRate").ActiveSelf());
    // Offered, so drawn as any other button, not greyed out.
    EXPECT_EQ(Object(PANEL + "/BtnRate").GetComponent<Image>()->Tint(), Color::White());
    Click(Object(PANEL + "/BtnRate"));
    Click(Object(PANEL + "/BtnMoreGames"));
    Click(Object(PANEL + "/BtnPrivacy"));
    // The order matters: it is the order of the clicks above. The privacy address comes from
    // default settings, so changing that default does not break the test.
    std::vector<std::string> expected = {"market://details?id=com.tavira.orbel", "market://search?q=pub:Tavira+Games",
                                         StoreLinksSettings().privacyPolicy};
    EXPECT_EQ(Opened(), expected);
    EXPECT_EQ(_app->Preferences().GetInt(RateService::RATED_PREFS_KEY), 1);
}

TEST_F(StoreLinkButtons, AStoreWithoutRatingOrMoreGamesHidesBothButtons) {
    Open(StoreId::STORE_AMAZON);
    // ActiveSelf reads the button's own flag, so the result does not depend on whether the panel
    // around it is open.
    EXPECT_FALSE(Object(PANEL + "/BtnRate").ActiveSelf());
    EXPECT_FALSE(Object(PANEL + "/BtnMoreGames").ActiveSelf());
    EXPECT_TRUE(Object(PANEL + "/BtnPrivacy").ActiveSelf());
}

TEST_F(StoreLinkButtons, OnTheWebPortalMoreGamesIsShownAndDoesNothing) {
    Open(StoreId::STORE_YANDEX);
    // With the gate off, an empty list of opened links cannot be put down to a gate still waiting
    // for an answer.
    Gate().SetEnabled(false);
    ASSERT_TRUE(Object(PANEL + "/BtnMoreGames").ActiveSelf());
    Click(Object(PANEL + "/BtnMoreGames"));
    // No page hosts the desktop run, so the portal's rating dialog cannot show: nothing is remembered.
    Click(Object(PANEL + "/BtnRate"));
    EXPECT_TRUE(Opened().empty());
    EXPECT_FALSE(_app->Preferences().HasKey(RateService::RATED_PREFS_KEY));
}

}  // namespace store_link_buttons_test
