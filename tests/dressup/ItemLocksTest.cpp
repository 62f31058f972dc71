/*
 * Follows a locked item from its overlay to the stored unlock. Pressing the overlay opens a
 * dialog, and Yes starts a check once a second for a rewarded video; a finished video unlocks the
 * item, and so does a tenth check without one. The unlock is stored under the item's and group's
 * positions, as in "Lock1group_index0", and that key decides which overlays appear when a group is
 * shown. The time checks depend on how far Run advances the scene, so its durations are chosen
 * around those one-second checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/core/BuildFlavour.h"
#include "tests/dressup/DressUpSceneFixture.h"
#include "tests/support/LogCapture.h"

namespace item_locks_test {

using dressup_scene_test::DressUpScene;
using dressup_scene_test::Services;

class ItemLocks : public ::testing::Test {
protected:
    // The members declared further down are already built when this body runs. The groups take
    // indices 0 and 1, so a group added by a test gets index 2.
    ItemLocks() {
        scene->GroupOf("Hats", 3, true);
        scene->GroupOf("Shoes", 3, true);
    }

    GameDressUp& Open() {
        GameDressUp& screen = scene->Open();
        scene->Frame();  // the lock manager's first frame closes the dialog
        return screen;
    }
    void PressLock(int index) { scene->locking->InvokeOperation("BtnLock", scene->LockOf(index)); }
    void PressYes() { scene->locking->InvokeOperation("BtnReward", nullptr); }
    bool InDownload() const { return scene->dialog->GetComponent<Animator>()->GetBool("inDownload"); }
    bool StarExit(int index) const { return scene->LockOf(index)->GetComponent<Animator>()->GetBool("StarExit"); }

    dressup_test::TempDir folder;
    // Services and scene are held by pointer so that a test can throw them away and start again.
    // The scene refers to the services, so it has to be reset first.
    std::unique_ptr<Services> services = std::make_unique<Services>(folder.Path());
    std::unique_ptr<DressUpScene> scene = std::make_unique<DressUpScene>(*services);
};

TEST_F(ItemLocks, ButtonsShowTheLockOfLockedItemsUnlessTheirPositionWasUnlocked) {
    // Three reasons meet here: item 0 has no lock, item 2 is unlocked by its preference, and the
    // key for item 1 names group 1 instead of group 0. Only item 1 still shows its overlay.
    scene->screen->itemGroups[0]->items[0]->locking = false;
    services->preferences.SetInt("Lock2group_index0", 1);
    services->preferences.SetInt("Lock1group_index1", 1);  // another group's position
    Open();
    EXPECT_FALSE(scene->LockOf(0)->ActiveSelf());
    EXPECT_TRUE(scene->LockOf(1)->ActiveSelf());
    EXPECT_FALSE(scene->LockOf(2)->ActiveSelf());
    EXPECT_FALSE(scene->dialog->ActiveSelf());
}

TEST_F(ItemLocks, AVideoReadyAfterTwoAndAHalfSecondsIsShownAtTheThirdCheck) {
    for (bool earned : {true, false}) {
        // The old scene goes before its services are replaced; otherwise it would refer to
        // destroyed ones.
        scene.reset();
        services = std::make_unique<Services>(folder.Path() / (earned ? "earned" : "closed"));
        scene = std::make_unique<DressUpScene>(*services);
        scene->GroupOf("Hats", 3, true);
        Open();
        SCOPED_TRACE(earned);
        PressLock(1);
        ASSERT_TRUE(scene->dialog->ActiveSelf());
        PressYes();
        EXPECT_TRUE(InDownload());
        EXPECT_FALSE(scene->btnYes->IsInteractable());
        EXPECT_FALSE(scene->btnNo->IsInteractable());

        scene->Run(1.0);
        // Each check adds a tenth to the bar: 0.1 after one second, 0.2 after two.
        EXPECT_NEAR(scene->Bar()->FillAmount(), 0.1f, 1e-3f);
        scene->Run(1.0);
        EXPECT_NEAR(scene->Bar()->FillAmount(), 0.2f, 1e-3f);
        scene->Run(0.5);
        // The video becomes ready at 2.5 s, between two checks, so it is noticed at 3 s and not at
        // once.
        services->ads.rewardReady = true;
        EXPECT_EQ(services->ads.rewardShows, 0);
        scene->Run(0.5);

        EXPECT_EQ(services->ads.rewardShows, 1);
        EXPECT_EQ(scene->Bar()->FillAmount(), 0.0f);
        EXPECT_FALSE(scene->dialog->ActiveSelf());
        EXPECT_FALSE(InDownload());
        EXPECT_TRUE(scene->btnYes->IsInteractable());
        // Showing the video stores nothing yet; the result passed to FinishReward decides whether
        // the item is unlocked.
        EXPECT_FALSE(services->preferences.HasKey("Lock1group_index0"));

        services->ads.FinishReward(earned);
        EXPECT_EQ(services->preferences.GetInt("Lock1group_index0"), earned ? 1 : 0);
        EXPECT_EQ(StarExit(1), earned);
        EXPECT_EQ(scene->LockOf(1)->GetComponent<Button>()->IsEnabled(), !earned);
        // The overlay is hidden two seconds after the unlock, leaving time for its exit animation:
        // still there at 1.9375 s, gone at 2.0625 s.
        scene->Run(1.9375);
        EXPECT_TRUE(scene->LockOf(1)->ActiveSelf());
        scene->Run(0.125);
        EXPECT_EQ(scene->LockOf(1)->ActiveSelf(), !earned);
        scene->Run(10.0);
        EXPECT_EQ(services->ads.rewardShows, 1);
    }
}

TEST_F(ItemLocks, WithoutAnyVideoTheItemUnlocksAtTheTenthCheck) {
    Open();
    PressLock(2);
    PressYes();
    // Just short of ten seconds nine checks have run, so the bar stands at 0.9. The remaining
    // 0.0625 s completes the tenth.
    scene->Run(9.9375);
    EXPECT_TRUE(scene->dialog->ActiveSelf());
    EXPECT_NEAR(scene->Bar()->FillAmount(), 0.9f, 1e-3f);
    EXPECT_FALSE(services->preferences.HasKey("Lock2group_index0"));

    scene->Run(0.0625);

    EXPECT_EQ(services->preferences.GetInt("Lock2group_index0"), 1);
    EXPECT_FALSE(scene->dialog->ActiveSelf());
    EXPECT_EQ(scene->Bar()->FillAmount(), 0.0f);
    EXPECT_FALSE(InDownload());
    EXPECT_EQ(services->ads.rewardShows, 0);
    EXPECT_TRUE(StarExit(2));
}

TEST_F(ItemLocks, AnUnlockedPositionStaysUnlockedAfterARestart) {
    scene->GroupOf("Bags", 4, true);
    GameDressUp& screen = Open();
    screen.OnItemGroupBtnPressed(screen.btnItemGroups[2].Get());
    PressLock(3);
    PressYes();
    scene->Run(10.0);
    ASSERT_EQ(services->preferences.GetInt("Lock3group_index2"), 1);
    // The preferences are written out before the services are replaced, because the new ones read
    // them back from the same folder.
    ASSERT_TRUE(services->preferences.Flush());

    scene.reset();
    services = std::make_unique<Services>(folder.Path());  // the app starts again on the saved file
    scene = std::make_unique<DressUpScene>(*services);
    // The groups must come back in the same order, since the key holds positions and not names.
    scene->GroupOf("Hats", 3, true);
    scene->GroupOf("Shoes", 3, true);
    scene->GroupOf("Bags", 4, true);
    GameDressUp& again = Open();
    EXPECT_EQ(services->preferences.GetInt("Lock3group_index2"), 1);
    again.OnItemGroupBtnPressed(again.btnItemGroups[2].Get());
    EXPECT_FALSE(scene->LockOf(3)->ActiveSelf());
    EXPECT_TRUE(scene->LockOf(2)->ActiveSelf());
    again.OnItemGroupBtnPressed(again.btnItemGroups[0].Get());
    EXPECT_TRUE(scene->LockOf(0)->ActiveSelf());
}

TEST_F(ItemLocks, SwitchingGroupsRightAfterAnUnlockLeavesTheNextGroupsLockAlone) {
    GameDressUp& screen = Open();
    PressLock(1);
    PressYes();
    services->ads.rewardReady = true;
    scene->Run(1.0);
    services->ads.FinishReward(true);
    // One second into the two-second wait the hide is still pending. The next group reuses the
    // same overlay objects, so a late hide would remove a lock that belongs to another item.
    scene->Run(1.0);

    screen.OnItemGroupBtnPressed(screen.btnItemGroups[1].Get());
    scene->Run(3.0);

    EXPECT_TRUE(scene->LockOf(1)->ActiveSelf());
    EXPECT_TRUE(scene->LockOf(1)->GetComponent<Button>()->IsEnabled());
    EXPECT_FALSE(StarExit(1));
    EXPECT_EQ(scene->locking->index_group, 1);

    // Back in the first group the overlay is hidden because of the stored key, not the cancelled
    // hide.
    screen.OnItemGroupBtnPressed(screen.btnItemGroups[0].Get());
    EXPECT_FALSE(scene->LockOf(1)->ActiveSelf());
}

TEST_F(ItemLocks, ThePendingHideHidesTheOverlayItWasStartedFor) {
    Open();
    PressLock(1);
    // Unlocks directly, without a video, for the overlay whose dialog is open.
    scene->locking->UnLockObject();
    scene->Run(1.0);
    PressLock(2);  // a second dialog opens before the first overlay is hidden
    // 2.5 s after the unlock the first hide is due, while the second dialog has made overlay 2 the
    // current one. The hide must remember its own overlay.
    scene->Run(1.5);
    EXPECT_FALSE(scene->LockOf(1)->ActiveSelf());
    EXPECT_TRUE(scene->LockOf(2)->ActiveSelf());
    EXPECT_TRUE(scene->dialog->ActiveSelf());
}

TEST_F(ItemLocks, TheDialogClosesOnNoAndWhenTheAppLosesFocus) {
    Open();
    PressLock(1);
    scene->locking->InvokeOperation("BtnNoPurchase", nullptr);
    EXPECT_FALSE(scene->dialog->ActiveSelf());

    PressLock(1);
    scene->world->SendApplicationFocus(false);
    EXPECT_FALSE(scene->dialog->ActiveSelf());
    EXPECT_FALSE(services->preferences.HasKey("Lock1group_index0"));
}

TEST_F(ItemLocks, ExtraLockObjectsFollowThePreferenceOfTheirOwnName) {
    SceneObject& open = scene->world->CreateObject("SpecialLock", scene->canvasObject);
    SceneObject& shut = scene->world->CreateObject("OtherLock", scene->canvasObject);
    shut.SetActive(false);
    // These objects use their own name as the key. One starts active and the other inactive, so
    // both hiding and showing are tested.
    scene->locking->unlock = {&open, &shut};
    services->preferences.SetInt("SpecialLock", 1);
    Open();
    EXPECT_FALSE(open.ActiveSelf());
    EXPECT_TRUE(shut.ActiveSelf());
}

TEST_F(ItemLocks, TheDeveloperKeyZErasesThePreferencesOnlyInDeveloperBuilds) {
    LogCapture log;
    Open();
    services->preferences.SetInt("Lock1group_index0", 1);
    services->input.PressKey(KeyCode::Z);
    scene->world->Step(0.02);
    // The expected result turns with the build flag: the key is gone in a developer build and kept
    // otherwise.
    EXPECT_EQ(services->preferences.HasKey("Lock1group_index0"), !DEVELOPER_BUILD);
}

TEST_F(ItemLocks, UnlockingWithoutAnOpenOverlayIsReported) {
    LogCapture log;
    Open();
    scene->locking->UnLockObject();
    EXPECT_TRUE(log.Contains("UnLockObject without an open lock overlay"));
    // A null overlay must not open the dialog.
    scene->locking->InvokeOperation("BtnLock", nullptr);
    EXPECT_FALSE(scene->dialog->ActiveSelf());
}

}  // namespace item_locks_test
