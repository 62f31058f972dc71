/*
 * Drives the dress-up screen inside a scene built by a shared fixture and checks the visible
 * results: buttons, sprites, worn items, popups, camera, scroll lists, stored preferences and ad
 * requests. The tests mostly follow one order: add items and groups, set fields on scene.screen,
 * call Open(), then press buttons directly or by operation name through InvokeOperation and read
 * the state back. Default items and kept slots go in before Open(), because opening already
 * dresses the first doll. Preferences and ad counters live in Services, so two scenes built on the
 * same Services share them. The final test leaves the fixture aside and loads the same components
 * from JSON text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dressup/CamSize.h"
#include "platform/engine/serialize/ComponentTypeRegistry.h"
#include "platform/engine/serialize/LoadError.h"
#include "platform/engine/serialize/SceneFileLoader.h"
#include "tests/dressup/DressUpSceneFixture.h"
#include "tests/support/LogCapture.h"

namespace dressup_screen_test {

using dressup_scene_test::DressUpScene;
using dressup_scene_test::Services;

// Compares component by component with a tolerance of 1e-4, for positions that come out of float
// arithmetic such as step times index or a half-finished camera move. Where a value must be hit
// exactly, the tests use EXPECT_EQ instead.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class DressUpScreen : public ::testing::Test {
protected:
    // The order of these members matters: services takes the folder's path and the scene takes
    // services, so each must be built after the one it uses. Destruction runs in reverse, which
    // takes the scene down before the services it refers to.
    dressup_test::TempDir folder;
    Services services{folder.Path()};
    DressUpScene scene{services};
};

// The scene has two sample buttons, so the three cases sit around that number: none leaves both
// hidden, one shows the first alone, and five needs three more buttons besides the samples.
TEST_F(DressUpScreen, GroupButtonsAreTheSamplesPlusClonesOneStepApart) {
    LogCapture log;  // no groups at all is reported by the field checks
    struct Case {
        int groups;
        bool firstActive;
        bool secondActive;
        float panelWidth;
    };
    // The expected width is 120 per group: 1 gives 120 and 5 gives 600, while 0 collapses the
    // panel to 0.
    const Case cases[] = {{0, false, false, 0.0f}, {1, true, false, 120.0f}, {5, true, true, 600.0f}};
    for (const Case& c : cases) {
        // A subfolder named after the group count keeps the preferences of one case out of the
        // next.
        Services caseServices{folder.Path() / std::to_string(c.groups)};
        DressUpScene caseScene{caseServices};
        for (int i = 0; i < c.groups; ++i) {
            caseScene.GroupOf("G" + std::to_string(i), 1);
        }
        GameDressUp& screen = caseScene.Open();
        SCOPED_TRACE(c.groups);

        EXPECT_EQ(screen.btnItemGroup0->ActiveSelf(), c.firstActive);
        EXPECT_EQ(screen.btnItemGroup1->ActiveSelf(), c.secondActive);
        EXPECT_EQ(screen.panelItemGroups->GetComponent<RectTransform>()->Size().x, c.panelWidth);
        // This is an ASSERT because the loop below indexes the list up to groups - 1 and would
        // read past its end if it were shorter.
        ASSERT_EQ(screen.btnItemGroups.size(), static_cast<std::size_t>(c.groups));
        // An index of -1 means no group is selected; as soon as there is a group, opening selects
        // the first.
        EXPECT_EQ(screen.selectedItemGroupIndex, c.groups == 0 ? -1 : 0);
        // The first sample marks the start of the row. Button i is expected at this point plus
        // GROUP_STEP * i on x, with y and z unchanged.
        Vector3 origin = screen.btnItemGroup0->GetTransform().LocalPosition();
        for (int i = 0; i < c.groups; ++i) {
            SceneObject& button = *screen.btnItemGroups[static_cast<std::size_t>(i)];
            EXPECT_EQ(button.Name(), "BtnItemGroup" + std::to_string(i));
            EXPECT_EQ(button.Parent(), screen.panelItemGroups.Get());
            ExpectNear(button.GetTransform().LocalPosition(), origin + Vector3(DressUpScene::GROUP_STEP * i, 0.0f, 0.0f));
            EXPECT_EQ(caseScene.IconImage(&button)->GetSprite(), screen.itemGroups[static_cast<std::size_t>(i)]->icon);
            // Opening selects group 0, so that button alone carries the selected background.
            EXPECT_EQ(caseScene.Background(&button)->GetSprite(),
                      i == 0 ? caseScene.groupSelectedBackground : caseScene.groupBackground);
        }
    }
}

// Goes from 3 items to 7, back to 3 and then to 0. The button list grows to the largest group seen
// and keeps that size; smaller groups deactivate the surplus buttons, which are then ready for
// reuse.
TEST_F(DressUpScreen, ItemButtonsGrowOnDemandAndAreHiddenNotDestroyed) {
    scene.GroupOf("Three", 3);
    scene.GroupOf("Seven", 7);
    scene.GroupOf("Empty", 0);
    GameDressUp& screen = scene.Open();
    Vector3 origin = screen.item0LocalPos;
    EXPECT_EQ(screen.itemsButtonsStep, Vector3(DressUpScene::ITEM_STEP, 0.0f, 0.0f));
    // Open() has already selected the first group, so its three items have buttons before anything
    // is pressed.
    ASSERT_EQ(screen.btnItems.size(), 3u);
    EXPECT_EQ(scene.ItemButton(2)->Name(), "BtnItem2");
    EXPECT_EQ(scene.LockOf(2)->Name(), "Lock2");

    screen.OnItemGroupBtnPressed(screen.btnItemGroups[1].Get());
    // Four buttons join the existing three. The loop below checks the old and new ones alike,
    // since the old ones must also take over the new group's icons.
    ASSERT_EQ(screen.btnItems.size(), 7u);
    // The panel width follows the number of items: 700 over seven items is 100 for each.
    EXPECT_EQ(screen.panelItems->GetComponent<RectTransform>()->Size().x, 700.0f);
    for (int i = 0; i < 7; ++i) {
        SceneObject* button = scene.ItemButton(i);
        EXPECT_EQ(button->Name(), "BtnItem" + std::to_string(i));
        EXPECT_EQ(scene.LockOf(i)->Name(), "Lock" + std::to_string(i));
        EXPECT_TRUE(button->ActiveSelf());
        ExpectNear(button->GetTransform().LocalPosition(), origin + Vector3(DressUpScene::ITEM_STEP * i, 0.0f, 0.0f));
        EXPECT_EQ(scene.IconImage(button)->GetSprite(), screen.itemsInSelectedGroup[static_cast<std::size_t>(i)]
                                                            ->GetSceneObject()
                                                            .GetComponent<SpriteRenderer>()
                                                            ->GetSprite());
    }

    screen.OnItemGroupBtnPressed(screen.btnItemGroups[0].Get());
    // The list still holds seven entries although the group has three items; indices 3 to 6 are
    // inactive.
    ASSERT_EQ(screen.btnItems.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(scene.ItemButton(i)->ActiveSelf(), i < 3) << i;
    }

    // A group without items can still be selected: the index moves to 2 and the seven buttons are
    // hidden.
    screen.OnItemGroupBtnPressed(screen.btnItemGroups[2].Get());
    EXPECT_TRUE(screen.itemsInSelectedGroup.empty());
    EXPECT_EQ(screen.selectedItemGroupIndex, 2);
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(scene.ItemButton(i)->ActiveSelf()) << i;
    }
}

// The same operation puts an item on and takes it off, depending on whether the doll wears it.
// Both buttons are pressed twice, so the hat ends up off while the skin, whose slot is listed as
// one that can't be empty, ends up on.
TEST_F(DressUpScreen, ItemButtonsTogglePutOnAndTakeOffButNeverEmptyAKeptSlot) {
    EquippableItem& hat = scene.Item("Hat", {Slot::Hat});
    EquippableItem& skin = scene.Item("Skin", {Slot::Skin});
    scene.Group("Mixed", {&hat, &skin});
    scene.screen->slotsThatCantBeEmpty = {Slot::Skin};
    GameDressUp& screen = scene.Open();
    SceneObject* hatButton = scene.ItemButton(0);
    SceneObject* skinButton = scene.ItemButton(1);
    EXPECT_EQ(scene.Background(hatButton)->GetSprite(), scene.itemBackground);

    screen.InvokeOperation("OnItemBtnPressed", hatButton);
    screen.InvokeOperation("OnItemBtnPressed", skinButton);
    EXPECT_TRUE(scene.CurrentDoll().HasItemEquipped(&hat));
    EXPECT_EQ(scene.Background(hatButton)->GetSprite(), scene.itemWornBackground);

    screen.InvokeOperation("OnItemBtnPressed", hatButton);
    // A second press would normally take the skin off. Its slot must stay filled, so the press
    // changes nothing and the button keeps its worn background.
    screen.InvokeOperation("OnItemBtnPressed", skinButton);
    EXPECT_FALSE(scene.CurrentDoll().HasItemEquipped(&hat));
    EXPECT_EQ(scene.Background(hatButton)->GetSprite(), scene.itemBackground);
    EXPECT_TRUE(scene.CurrentDoll().HasItemEquipped(&skin));
    EXPECT_EQ(scene.Background(skinButton)->GetSprite(), scene.itemWornBackground);

    // The operation accepts whatever object it is given, so a button from the other list must
    // leave the doll's clothes alone.
    screen.InvokeOperation("OnItemBtnPressed", screen.btnItemGroup0.Get());  // not an item button
    EXPECT_TRUE(scene.CurrentDoll().HasItemEquipped(&skin));
}

// The order of the two default lists decides the result. The screen's shirt and shoes go on first,
// then the doll's dress, which needs the Shirt slot as well and pushes the shirt out. The shoes
// share no slot with the dress and stay. In the reverse order the shirt would replace the dress.
TEST_F(DressUpScreen, ANewDollStartsWithTheScreensDefaultsThenItsOwn) {
    EquippableItem& shirt = scene.Item("Shirt", {Slot::Shirt});
    EquippableItem& dress = scene.Item("Dress", {Slot::Shirt, Slot::UpperLegs});
    EquippableItem& shoes = scene.Item("Shoes", {Slot::Shoes});
    scene.Group("Clothes", {&shirt, &dress, &shoes});
    scene.screen->itemsEquippedByDefault = {&shirt, &shoes};
    // The doll's own defaults are set on the template, so this has to happen before Open() makes
    // the doll in play from it.
    scene.dollTemplate->GetComponent<Doll>()->defaultDollSpecificItems = {&dress};
    GameDressUp& screen = scene.Open();

    EXPECT_FALSE(scene.CurrentDoll().HasItemEquipped(&shirt));
    EXPECT_TRUE(scene.CurrentDoll().HasItemEquipped(&dress));
    EXPECT_TRUE(scene.CurrentDoll().HasItemEquipped(&shoes));
    EXPECT_EQ(scene.Background(scene.ItemButton(1))->GetSprite(), scene.itemWornBackground);
    EXPECT_EQ(scene.Background(scene.ItemButton(0))->GetSprite(), scene.itemBackground);
    EXPECT_FALSE(screen.popupUnequipQ->ActiveSelf());
    EXPECT_FALSE(screen.popupScreenshot->ActiveSelf());
}

TEST_F(DressUpScreen, WithoutADollToUseThePlayerPicksOneAndResetReturnsToThePicking) {
    LogCapture log;
    scene.GroupOf("Hats", 2);
    // Without a doll named here, opening shows the selection panel and waits. No group is selected
    // until a doll has been picked, hence the -1 below.
    scene.screen->dollInsteadOfSelector = nullptr;
    GameDressUp& screen = scene.Open();
    scene.Frame();
    EXPECT_TRUE(scene.selectionPanel->ActiveSelf());
    EXPECT_FALSE(screen.doll);
    EXPECT_EQ(screen.selectedItemGroupIndex, -1);

    // InvokeOperation returns true because the operation exists, not because it achieved
    // something: the object has no Doll, so the call logs a message and no doll is created.
    EXPECT_TRUE(screen.InvokeOperation("StartGameWithDoll", screen.btnItem0.Get()));  // not a doll template
    EXPECT_FALSE(screen.doll);
    EXPECT_TRUE(log.Contains("has no Doll"));

    screen.InvokeOperation("StartGameWithDoll", scene.dollTemplate);
    ASSERT_TRUE(screen.doll);
    EXPECT_FALSE(scene.selectionPanel->ActiveSelf());
    EXPECT_EQ(screen.selectedItemGroupIndex, 0);
    // The doll in play is an object of its own, so a reset can destroy it and still leave the
    // template for the next pick.
    EXPECT_NE(&screen.doll->GetSceneObject(), scene.dollTemplate);
    // A Ref tests false once its object has been destroyed, which is how the reset is checked
    // below. A raw pointer would be left dangling.
    Ref<SceneObject> firstDoll = &screen.doll->GetSceneObject();

    // Counting from this value isolates the request made by the reset from whatever the earlier
    // frames asked for.
    int interstitials = services.ads.interstitials;
    screen.InvokeOperation("OnBtnResetPressed", nullptr);
    EXPECT_FALSE(firstDoll);
    EXPECT_FALSE(screen.doll);
    EXPECT_TRUE(scene.selectionPanel->ActiveSelf());
    EXPECT_EQ(services.ads.interstitials, interstitials + 1);
}

TEST_F(DressUpScreen, ResetWithADollToUseMakesAFreshDollAtOnce) {
    EquippableItem& hat = scene.Item("Hat", {Slot::Hat});
    scene.Group("Hats", {&hat});
    GameDressUp& screen = scene.Open();
    screen.OnItemBtnPressed(scene.ItemButton(0));
    Ref<Doll> first = screen.doll;

    // With a doll set in dollInsteadOfSelector, the old doll is gone and the new one is dressed
    // when this call returns; no frame runs in between. The item buttons must be refreshed too, or
    // the hat would still look worn.
    screen.OnBtnResetPressed();

    EXPECT_FALSE(first);
    ASSERT_TRUE(screen.doll);
    EXPECT_FALSE(screen.doll->HasItemEquipped(&hat));
    EXPECT_EQ(scene.Background(scene.ItemButton(0))->GetSprite(), scene.itemBackground);
}

// Two overlapping items on the doll; the tap goes to the copy drawn on top, whichever went on first.
TEST_F(DressUpScreen, ATapOnTheDollAsksAboutTheItemDrawnOnTop) {
    struct Case {
        int firstOrder;
        int secondOrder;
        bool expectFirst;
    };
    // With orders 5 and 7 the second item is on top. With 7 and 5 the first wins although it went
    // on earlier. At 6 and 6 the drawing order can't decide, and the item put on first is
    // expected.
    const Case cases[] = {{5, 7, false}, {7, 5, true}, {6, 6, true}};
    int run = 0;
    for (const Case& c : cases) {
        // The post-increment names the folders 0, 1 and 2, while the trace further down prints the
        // value after it: 1, 2 and 3.
        Services caseServices{folder.Path() / std::to_string(run++)};
        DressUpScene caseScene{caseServices};
        EquippableItem& first = caseScene.Item("First", {Slot::Shirt}, {1.0f, 1.0f}, c.firstOrder);
        EquippableItem& second = caseScene.Item("Second", {Slot::Jacket}, {1.0f, 1.0f}, c.secondOrder);
        caseScene.Group("Tops", {&first, &second});
        GameDressUp& screen = caseScene.Open();
        screen.OnItemBtnPressed(caseScene.ItemButton(0));
        screen.OnItemBtnPressed(caseScene.ItemButton(1));
        Doll& doll = caseScene.CurrentDoll();
        // The doll shows copies of the items, so a tap finds a copy. Comparing with the item from
        // the group would fail even when the right one was hit.
        EquippableItem* expected = doll.GetDisplayedCopy(c.expectFirst ? &first : &second);

        // Both items are placed at (1, 1). The tap lands 0.2 off on x and y, a point that both of
        // them cover.
        screen.HandleOnTouchDownEvent(Vector3(caseScene.ScreenPointOf({1.2f, 1.2f, 0.0f})));

        SCOPED_TRACE(run);
        EXPECT_EQ(screen.displayedItemToUnequip, expected);
        EXPECT_TRUE(screen.popupUnequipQ->ActiveSelf());
        EXPECT_EQ(screen.imgItemToUnequip->GetSprite(), expected->GetSceneObject().GetComponent<SpriteRenderer>()->GetSprite());
    }
}

// A tap merely opens the question and remembers the copy in displayedItemToUnequip. No clears that
// memory and keeps the hat on; Yes takes it off and updates the item's button.
TEST_F(DressUpScreen, TheUnequipPopupTakesTheItemOffOnlyOnYes) {
    EquippableItem& hat = scene.Item("Hat", {Slot::Hat}, {0.0f, 3.0f});
    scene.Group("Hats", {&hat});
    GameDressUp& screen = scene.Open();
    screen.OnItemBtnPressed(scene.ItemButton(0));
    Vector3 onHat(scene.ScreenPointOf({0.0f, 3.0f, 0.0f}));

    screen.HandleOnTouchDownEvent(onHat);
    EXPECT_TRUE(screen.InvokeOperation("OnUnequipItemNo", nullptr));
    EXPECT_FALSE(screen.popupUnequipQ->ActiveSelf());
    EXPECT_FALSE(screen.displayedItemToUnequip);
    EXPECT_TRUE(scene.CurrentDoll().HasItemEquipped(&hat));

    // Tapping the same spot again must reopen the popup, which shows that answering No left the
    // hat open to further taps.
    screen.HandleOnTouchDownEvent(onHat);
    EXPECT_TRUE(screen.InvokeOperation("OnUnequipItemYes", nullptr));
    EXPECT_FALSE(scene.CurrentDoll().HasItemEquipped(&hat));
    EXPECT_EQ(scene.Background(scene.ItemButton(0))->GetSprite(), scene.itemBackground);

    scene.Frame();
    screen.HandleOnTouchDownEvent(onHat);  // nothing left there
    EXPECT_FALSE(screen.popupUnequipQ->ActiveSelf());
}

TEST_F(DressUpScreen, TappingAnItemWhoseSlotMustStayFilledOpensNothing) {
    EquippableItem& skin = scene.Item("Skin", {Slot::Skin});
    EquippableItem& hat = scene.Item("Hat", {Slot::Hat}, {3.0f, 0.0f});
    scene.Group("Body", {&skin, &hat});
    scene.screen->slotsThatCantBeEmpty = {Slot::Skin};
    scene.screen->itemsEquippedByDefault = {&skin, &hat};
    GameDressUp& screen = scene.Open();

    // The skin lies at the origin and is found by the tap: displayedItemToUnequip is set although
    // the popup stays closed. The refusal comes after the search, so that field alone does not
    // tell whether a question is open.
    screen.HandleOnTouchDownEvent(Vector3(scene.ScreenPointOf({0.0f, 0.0f, 0.0f})));
    EXPECT_FALSE(screen.popupUnequipQ->ActiveSelf());
    EXPECT_EQ(screen.displayedItemToUnequip, scene.CurrentDoll().GetDisplayedCopy(&skin));

    // The hat's slot is not in the list, so the same kind of tap opens the popup here. This shows
    // that the refusal depends on the slot.
    screen.HandleOnTouchDownEvent(Vector3(scene.ScreenPointOf({3.0f, 0.0f, 0.0f})));
    EXPECT_TRUE(screen.popupUnequipQ->ActiveSelf());
}

// The camera moves evenly from its present position and size to the group's framing within
// cameraTransitionDurationSec. Every new press starts a fresh move of full length from wherever
// the camera is at that moment.
TEST_F(DressUpScreen, TheCameraMovesToAGroupsFramingInGameTimeAndRestartsFromWhereItIs) {
    EquippableItemGroup& framed = scene.GroupOf("Framed", 1);
    scene.GroupOf("Plain", 1);
    // A group's framing is a child object with a Camera: its position and orthographic size are
    // the target of the move. The Plain group has no such child and falls back to the default
    // view.
    SceneObject& framing = scene.world->CreateObject("Framing", &framed.GetSceneObject());
    framing.GetTransform().SetLocalPosition({2.0f, 4.0f, -10.0f});
    framing.AddComponent<Camera>().SetOrthographicSize(3.0f);
    scene.screen->cameraTransitionDurationSec = 0.5f;
    // The first group frames itself at creation; start from the plain framing for a clean move.
    std::swap(scene.screen->itemGroups[0], scene.screen->itemGroups[1]);
    GameDressUp& screen = scene.Open();
    Transform& cameraTransform = scene.cameraObject->GetTransform();
    Camera& camera = *screen.camera;
    ASSERT_EQ(cameraTransform.Position(), Vector3(0.0f, 0.0f, -10.0f));

    screen.OnItemGroupBtnPressed(screen.btnItemGroups[1].Get());
    ExpectNear(cameraTransform.Position(), {0.0f, 0.0f, -10.0f});  // the move's first step is its start
    scene.Run(0.25);
    // 0.25 s is half of the 0.5 s move: halfway from (0, 0) to (2, 4) is (1, 2), and halfway from
    // size 5 to size 3 is 4.
    ExpectNear(cameraTransform.Position(), {1.0f, 2.0f, -10.0f});
    EXPECT_NEAR(camera.OrthographicSize(), 4.0f, 1e-4f);
    scene.Run(0.25);
    // The end of the move must land on the target exactly, without leftover rounding, so this is
    // not a near comparison.
    EXPECT_EQ(cameraTransform.Position(), Vector3(2.0f, 4.0f, -10.0f));
    EXPECT_EQ(camera.OrthographicSize(), 3.0f);
    // More time after the end must not carry the camera past its target.
    scene.Run(0.2);
    EXPECT_EQ(cameraTransform.Position(), Vector3(2.0f, 4.0f, -10.0f));

    screen.OnItemGroupBtnPressed(screen.btnItemGroups[0].Get());
    // After 0.1 s of the 0.5 s move the camera has covered about a fifth of the way back, which
    // makes the starting point of the next move differ from both framings.
    scene.Run(0.1);
    screen.OnItemGroupBtnPressed(screen.btnItemGroups[1].Get());  // back, from part way
    Vector3 from = cameraTransform.Position();
    EXPECT_NE(from, Vector3(2.0f, 4.0f, -10.0f));
    scene.Run(0.25);
    // Half the duration after the reversal the camera is halfway between the point where it turned
    // round and the target. A move that restarted from the plain framing would be somewhere else.
    ExpectNear(cameraTransform.Position(), from + (Vector3(2.0f, 4.0f, -10.0f) - from) * 0.5f);
    scene.Run(0.25);
    EXPECT_EQ(cameraTransform.Position(), Vector3(2.0f, 4.0f, -10.0f));

    // A paused game holds the camera where it is.
    screen.OnItemGroupBtnPressed(screen.btnItemGroups[0].Get());
    // A time scale of 0 stops game time while Run still steps the world. If the move counted real
    // time, it would be over after this second.
    scene.world->GetTime().SetTimeScale(0.0f);
    scene.Run(1.0);
    EXPECT_EQ(cameraTransform.Position(), Vector3(2.0f, 4.0f, -10.0f));
}

TEST_F(DressUpScreen, WithoutATransitionTheCameraJumps) {
    EquippableItemGroup& framed = scene.GroupOf("Framed", 1);
    SceneObject& framing = scene.world->CreateObject("Framing", &framed.GetSceneObject());
    framing.GetTransform().SetLocalPosition({-1.0f, 2.0f, -10.0f});
    framing.AddComponent<Camera>().SetOrthographicSize(2.5f);
    // The framed group comes first and is selected on opening, so the camera must be in place when
    // Open() returns, without a frame in between.
    scene.Open();
    EXPECT_EQ(scene.cameraObject->GetTransform().Position(), Vector3(-1.0f, 2.0f, -10.0f));
    EXPECT_EQ(scene.screen->camera->OrthographicSize(), 2.5f);
    // The default size remains the 5 from before the jump, even though the live camera is now at
    // 2.5. Groups without a framing need the original value to return to.
    EXPECT_EQ(scene.screen->defaultCameraOrthoSize, 5.0f);
}

// A group press does two things: it stores the pressed index under "Group" and passes the group's
// kind to CamSize, which sets flags on an Animator. Hand turns on BraceletsZoom, Face turns on
// camSize, and setting one clears the other.
TEST_F(DressUpScreen, GroupPressesAreStoredAndZoomTheCameraByTheGroupsKind) {
    EquippableItem& ring = scene.Item("Ring", {Slot::RingLeft});
    EquippableItem& lips = scene.Item("Lips", {Slot::Lips});
    scene.Group("Hands", {&ring}, EquippableItemType::Hand);
    scene.Group("Face", {&lips}, EquippableItemType::Face);
    SceneObject& camSizeObject = scene.world->CreateObject("CamSize");
    auto& camSize = camSizeObject.AddComponent<CamSize>();
    SceneObject& zoom = scene.world->CreateObject("Zoom");
    auto& animator = zoom.AddComponent<Animator>();
    // cam points at the object that carries the Animator, not at a Camera component.
    camSize.cam = &zoom;
    GameDressUp& screen = scene.Open();
    ASSERT_EQ(CamSize::Instance(*scene.world), &camSize);

    screen.OnItemGroupBtnPressed(screen.btnItemGroups[0].Get());
    EXPECT_TRUE(animator.GetBool("BraceletsZoom"));
    EXPECT_FALSE(animator.GetBool("camSize"));
    // The fallback of 99 tells a stored 0 apart from a missing key.
    EXPECT_EQ(services.preferences.GetInt("Group", 99), 0);

    screen.OnItemGroupBtnPressed(screen.btnItemGroups[1].Get());
    EXPECT_FALSE(animator.GetBool("BraceletsZoom"));
    EXPECT_TRUE(animator.GetBool("camSize"));
    EXPECT_EQ(services.preferences.GetInt("Group", 99), 1);

    // The Default kind clears both flags, which takes the camera back out of either zoom.
    camSize.BtnPortret(EquippableItemType::Default);
    EXPECT_FALSE(animator.GetBool("BraceletsZoom"));
    EXPECT_FALSE(animator.GetBool("camSize"));
    // Hand is set first so that the unknown kind on the next line has a flag it could wrongly
    // clear.
    camSize.BtnPortret(EquippableItemType::Hand);
    camSize.BtnPortret(EquippableItemType{7});  // no kind: nothing changes
    EXPECT_TRUE(animator.GetBool("BraceletsZoom"));

    // An object that is not a group button is stored as -1, yet the selection itself stays on
    // group 1. The stored value can therefore differ from the selected index.
    screen.OnItemGroupBtnPressed(scene.selectionPanel);
    EXPECT_EQ(services.preferences.GetInt("Group", 99), -1);
    EXPECT_EQ(screen.selectedItemGroupIndex, 1);
}

TEST_F(DressUpScreen, TheFirstOpeningAsksForNoInterstitialAndLaterOnesAskForOne) {
    scene.GroupOf("Hats", 1);
    scene.Open();
    // The key is written during the first frame, not while opening. Its absence at that moment is
    // what marks a first launch.
    EXPECT_FALSE(services.preferences.HasKey("FirstLaunch"));
    scene.Frame();
    EXPECT_EQ(services.ads.interstitials, 0);
    EXPECT_EQ(services.preferences.GetInt("FirstLaunch"), 1);
    scene.Run(1.0);
    EXPECT_EQ(services.ads.interstitials, 0);

    // The second scene uses the same services and so finds the FirstLaunch key left by the first,
    // just as a later start of the app would.
    DressUpScene second{services};
    second.GroupOf("Hats", 1);
    second.Open();
    EXPECT_EQ(services.ads.interstitials, 0);  // one frame later, not at creation
    second.Frame();
    EXPECT_EQ(services.ads.interstitials, 1);
    // Running on for a second must not add another request: an opening asks once.
    second.Run(1.0);
    EXPECT_EQ(services.ads.interstitials, 1);
}

TEST_F(DressUpScreen, TheScreenshotPopupShowsItsTextReLocalizesAndAsksForAnInterstitialWhenClosed) {
    LogCapture log;
    ASSERT_TRUE(
        services.localization.AddTerms(R"({"terms": {"Title": {"en": "Dress up", "fr": "Habille-la"}}})", "Localization/Test"));
    scene.GroupOf("Hats", 1);
    // The text and its Localize component go on the camera object before opening, so the title
    // already reads "Dress up" when the popup is shown.
    scene.cameraObject->AddComponent<Text>();
    scene.cameraObject->AddComponent<Localize>().mTerm = "Title";
    GameDressUp& screen = scene.Open();
    Text& title = *scene.cameraObject->GetComponent<Text>();
    ASSERT_EQ(title.GetText(), "Dress up");
    title.SetText("stale");  // only a forced pass puts the same term in the same language back

    screen.ShowScreenshotStatusPopup("Saved to the gallery");

    EXPECT_TRUE(screen.popupScreenshot->ActiveSelf());
    EXPECT_EQ(screen.popupScreenshot->GetComponentInChildren<Text>(true)->GetText(), "Saved to the gallery");
    EXPECT_EQ(title.GetText(), "Dress up");
    EXPECT_EQ(log.Count("Local"), 1u);
    EXPECT_EQ(services.ads.interstitials, 0);
    screen.InvokeOperation("CloseScreenshotStatusPopup", nullptr);
    EXPECT_FALSE(screen.popupScreenshot->ActiveSelf());
    EXPECT_EQ(services.ads.interstitials, 1);
}

// A list resting exactly at its end is first moved 0.0001 inwards, from 1 to 0.9999, and then
// given a velocity. Without the nudge the kick would have no effect at the end of the list.
TEST_F(DressUpScreen, AScrollArrowUnsticksAListAtItsEndAndKicksIt) {
    scene.GroupOf("Seven", 7);
    GameDressUp& screen = scene.Open();
    scene.Frame();
    ScrollRect& items = *scene.itemScroll;  // wider than tall: the horizontal position is corrected
    items.SetHorizontalNormalizedPosition(1.0f);
    items.StopMovement();
    ASSERT_NEAR(items.HorizontalNormalizedPosition(), 1.0f, 1e-5f);

    screen.InvokeOperation("ScrollLeftItemsList", nullptr);

    EXPECT_NEAR(items.HorizontalNormalizedPosition(), 0.9999f, 1e-5f);
    EXPECT_EQ(items.Velocity(), Vector2(500.0f, 0.0f));
    scene.Frame();
    // Falling below 0.999 after one frame takes more than the nudge to 0.9999, so the velocity
    // must really have moved the list.
    EXPECT_LT(items.HorizontalNormalizedPosition(), 0.999f);

    struct Case {
        const char* operation;
        Vector2 kick;
    };
    // The velocity belongs to the content, which moves against the arrow: left gives +500 on x and
    // right gives -500, while up gives -500 on y and down gives +500.
    const Case kicks[] = {{"ScrollUpItemsList", {0.0f, -500.0f}},        {"ScrollDownItemsList", {0.0f, 500.0f}},
                          {"ScrollRightItemsList", {-500.0f, 0.0f}},     {"ScrollUpItemGroupsList", {0.0f, -500.0f}},
                          {"ScrollDownItemGroupsList", {0.0f, 500.0f}},  {"ScrollLeftItemGroupsList", {500.0f, 0.0f}},
                          {"ScrollRightItemGroupsList", {-500.0f, 0.0f}}};
    for (const Case& c : kicks) {
        // Names containing "Groups" act on the group list, the others on the item list.
        ScrollRect& list = std::string(c.operation).find("Groups") != std::string::npos ? *scene.groupScroll : items;
        // Stopping the list first ensures that the velocity read below comes from this kick and
        // not from the previous one.
        list.StopMovement();
        EXPECT_TRUE(screen.InvokeOperation(c.operation, nullptr));
        EXPECT_EQ(list.Velocity(), c.kick) << c.operation;
    }
}

// The shape of the list decides which axis is corrected. At 100 by 380 it is taller than wide, so
// the vertical position is adjusted: 0 becomes 0.0001, again a nudge inwards.
TEST_F(DressUpScreen, ATallListHasItsVerticalPositionCorrected) {
    scene.GroupOf("Hats", 1);
    GameDressUp& screen = scene.Open();
    ScrollRect& groups = *scene.groupScroll;
    groups.GetComponent<RectTransform>()->SetSizeDelta({100.0f, 380.0f});
    // The content must be taller than the 380 of the list, or there would be nothing to scroll and
    // no meaningful position.
    groups.Content()->SetSizeDelta({100.0f, 1000.0f});
    groups.SetVerticalNormalizedPosition(0.0f);
    screen.CorrectScrollPosToWorkAroundBugFor(&groups);
    EXPECT_NEAR(groups.VerticalNormalizedPosition(), 0.0001f, 1e-5f);
}

TEST_F(DressUpScreen, MuteSilencesTheCameraSourceAndTheSecondPressRestoresIt) {
    LogCapture log;
    scene.GroupOf("Hats", 1);
    GameDressUp& screen = scene.Open();
    auto& source = *scene.cameraObject->GetComponent<AudioSource>();
    screen.InvokeOperation("MuteButton", nullptr);
    EXPECT_EQ(source.Volume(), 0.0f);
    // The field is false while the source is silent and true once it can be heard again, so it
    // reads as "sound on".
    EXPECT_FALSE(screen.mute);
    screen.InvokeOperation("MuteButton", nullptr);
    EXPECT_EQ(source.Volume(), 1.0f);
    EXPECT_TRUE(screen.mute);
    EXPECT_EQ(log.Count("True"), 1u);
    EXPECT_EQ(log.Count("False"), 1u);
}

TEST_F(DressUpScreen, ClearPrefErasesEveryStoredPreference) {
    scene.GroupOf("Hats", 1);
    GameDressUp& screen = scene.Open();
    // This frame stores FirstLaunch, which gives the erase a key written by the screen itself
    // besides the lock key set below.
    scene.Frame();
    services.preferences.SetInt("Lock0group_index0", 1);
    EXPECT_TRUE(screen.InvokeOperation("ClearPref", nullptr));
    EXPECT_FALSE(services.preferences.HasKey("Lock0group_index0"));
    EXPECT_FALSE(services.preferences.HasKey("FirstLaunch"));
    // An unknown operation name is answered with false and does not throw.
    EXPECT_FALSE(screen.InvokeOperation("Dance", nullptr));
}

TEST_F(DressUpScreen, ASceneWithoutItsNamedPartsIsReportedNotCrashed) {
    LogCapture log;
    auto world = World::CreateManual();
    // This test builds its world by hand. The resolver and the physics are bound before the
    // components are added, so that they can be found when the screen starts.
    world->SetInstanceResolver(&services.resolver);
    Physics2D physics(*world);
    services.resolver.Bind(physics);
    SceneObject& cameraObject = world->CreateObject("Main Camera");
    // The object stays inactive while its components are added, so the screen starts with the
    // camera and touch screen already beside it.
    cameraObject.SetActive(false);
    cameraObject.AddComponent<Camera>();
    cameraObject.AddComponent<TouchScreen>();
    GameDressUp& screen = cameraObject.AddComponent<GameDressUp>();
    cameraObject.SetActive(true);
    world->Step(0.02);
    EXPECT_TRUE(log.Contains("no active object named 'PanelItems'"));
    EXPECT_TRUE(log.Contains("neither a doll selection panel nor a doll"));
    // These calls have no expectation of their own: the test passes if they return although the
    // buttons, lists and doll they work on are absent.
    screen.OnItemBtnPressed(nullptr);
    screen.ScrollUpItemsList();
    screen.OnBtnSurprisePressed();
    // physics is declared after world and would be destroyed first, so the world is shut down
    // while physics still exists.
    world->Shutdown();
}

}  // namespace dressup_screen_test

namespace dressup_screen_test {

// The parent folders are created first because ofstream does not make them. The stream is a
// temporary that closes at the end of its statement, so the text is on disk before a loader opens
// the file.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Scene files name every field and enumeration member the content sets.
TEST(DressUpSceneFile, TheWardrobeComponentsReadTheirFieldsFromSceneFiles) {
    dressup_test::TempDir folder;
    // The file path carries the .json ending, while references in the scene leave it out:
    // "Prefabs/Items/Hat" finds this file below the resource folder.
    WriteText(folder.Path() / "Prefabs/Items/Hat.json", R"({"name": "Hat", "components": [
        {"type": "EquippableItem", "neededSlots": ["Hat", "Hair"], "iconColor": "#FF8000", "locking": true}]})");
    // A reference inside a prefab starts at the prefab's own root, hence "Doll_Mia/Smile" for the
    // child.
    WriteText(folder.Path() / "Prefabs/Dolls/Doll_Mia.json", R"({"name": "Doll_Mia", "children": [{"name": "Smile"}],
        "components": [{"type": "Doll", "defaultDollSpecificItems": [{"prefab": "Prefabs/Items/Hat"}]},
                       {"type": "DollReaction", "smile": {"ref": "Doll_Mia/Smile"}, "body": null,
                        "reactionSeconds": 0.5, "bounceHeight": 0.2}]})");
    Resources resources(folder.Path());
    auto world = World::CreateManual();
    ComponentTypeRegistry types;
    // The types the scene below names.
    types.Register<EquippableItem>();
    types.Register<EquippableItemGroup>();
    types.Register<Doll>();
    types.Register<DollReaction>();
    types.Register<LoadingReward>();
    types.Register<Locking>();
    types.Register<CamSize>();
    types.Register<GameDressUp>();
    types.Register<DressUpFeedback>();
    SceneFileLoader loader(*world, resources, types);
    // The order of the roots fixes the indices used below: 0 is Groups, 1 Canvas, 2 CamSize and 3
    // Main Camera. References are paths of object names starting at a root, and an explicit null
    // leaves a reference unset.
    auto roots = loader.ParseScene(R"({"roots": [
        {"name": "Groups", "children": [{"name": "Hats", "components": [{"type": "EquippableItemGroup",
            "icon": null, "items": [{"prefab": "Prefabs/Items/Hat"}], "ItemType": "Face"}]}]},
        {"name": "Canvas", "children": [{"name": "Dialog", "components": [{"type": "LoadingReward",
            "fillLoading": {"ref": "Canvas/Dialog"}, "btnNo": null, "btnYes": null, "dialog": {"ref": "Canvas/Dialog"}}]}],
         "components": [{"type": "Locking", "unlock": [], "dialogPurchase": {"ref": "Canvas/Dialog"}}]},
        {"name": "CamSize", "components": [{"type": "CamSize", "cam": {"ref": "Canvas"}, "portret": null}]},
        {"name": "Main Camera", "components": [{"type": "GameDressUp",
            "panelDollSelection": null, "dollInsteadOfSelector": {"prefab": "Prefabs/Dolls/Doll_Mia"},
            "itemGroups": [{"ref": "Groups/Hats"}], "itemsEquippedByDefault": [],
            "slotsThatCantBeEmpty": ["Skin", "Eyes"], "popupScreenshot": {"ref": "Canvas"},
            "popupUnequipQ": {"ref": "Canvas"}, "imgItemToUnequip": null, "cameraTransitionDurationSec": 0.4},
            {"type": "DressUpFeedback", "sparkleTemplate": {"prefab": "Prefabs/Items/Hat"}, "equipSound": "Audio/pop",
             "surpriseSound": "", "takeOffSound": "", "popupSound": ""}]}]})",
                                   "Scenes/GameDressUp");
    ASSERT_EQ(roots.size(), 4u);
    auto* screen = roots[3]->GetComponent<GameDressUp>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->slotsThatCantBeEmpty, (std::vector<Slot>{Slot::Skin, Slot::Eyes}));
    EXPECT_EQ(screen->cameraTransitionDurationSec, 0.4f);
    // A prefab reference yields the shared template itself, not a new instance in the scene.
    EXPECT_EQ(screen->dollInsteadOfSelector.Get(), world->FindTemplate("Prefabs/Dolls/Doll_Mia"));
    EXPECT_EQ(roots[3]->GetComponent<DressUpFeedback>()->equipSound, "Audio/pop");
    auto* group = roots[0]->FindChild("Hats")->GetComponent<EquippableItemGroup>();
    EXPECT_EQ(group->ItemType, EquippableItemType::Face);
    ASSERT_EQ(group->items.size(), 1u);
    EXPECT_EQ(group->items[0]->neededSlots, (std::vector<Slot>{Slot::Hat, Slot::Hair}));
    EXPECT_TRUE(group->items[0]->locking);
    // Each pair of hex digits is divided by 255: FF gives 1, 80 is 128 and gives 128/255, and 00
    // gives 0. With no fourth pair, alpha is 1.
    EXPECT_EQ(group->items[0]->iconColor, Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(screen->itemGroups[0], group);

    // Enumeration values must be given by name. The number 0 is refused with a LoadError even
    // though it could be cast to the enumeration.
    EXPECT_THROW(
        loader.ParseScene(R"({"roots": [{"name": "G", "components": [{"type": "EquippableItemGroup", "ItemType": 0}]}]})",
                          "Scenes/Bad"),
        LoadError);
    world->Shutdown();
}

}  // namespace dressup_screen_test
