/*
 * Tests the surprise button, which dresses the doll from one look, and the sounds, sparkles, hop,
 * smile and breathing that answer a change of clothes. A test builds items, groups and looks,
 * opens the screen to get the live doll, then presses buttons or equips items directly. Reactions
 * run on scene time, so frames are stepped between a press and the later checks. Whatever belongs
 * on the doll template has to be there before the screen opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "dressup/MyAudioSettings.h"
#include "dressup/SurpriseLook.h"
#include "dressup/SurpriseOutfit.h"
#include "tests/dressup/DressUpSceneFixture.h"

namespace surprise_and_feedback_test {

using dressup_scene_test::DressUpScene;
using dressup_scene_test::Services;

class SurpriseAndFeedback : public ::testing::Test {
protected:
    // The slots every live copy's template holds and every slot's holder being worn.
    void ExpectConsistentDoll() {
        Doll& doll = scene.CurrentDoll();
        for (std::size_t slot = 0; slot < doll.itemTemplatesForSlots.size(); ++slot) {
            if (EquippableItem* holder = doll.itemTemplatesForSlots[slot].Get()) {
                EXPECT_NE(doll.GetDisplayedCopy(holder), nullptr) << slot;
            }
        }
        // The other direction: an entry stays in the list after its item is taken off, with an
        // empty copy. After a tee displaces the gown, neither TShirt nor UpperLegs may still point
        // at the gown.
        for (const auto& entry : doll.displayedItems) {
            for (Slot slot : entry.itemTemplate->neededSlots) {
                bool holds = doll.itemTemplatesForSlots[static_cast<std::size_t>(slot)] == entry.itemTemplate;
                EXPECT_EQ(holds, static_cast<bool>(entry.shownCopy));
            }
        }
    }

    std::vector<EquippableItem*> WornOf(const EquippableItemGroup& group) {
        std::vector<EquippableItem*> worn;
        for (const auto& item : group.items) {
            if (scene.CurrentDoll().HasItemEquipped(item.Get())) {
                worn.push_back(item.Get());
            }
        }
        return worn;
    }

    // Relies on shown sparkles keeping their template's name. Destroyed children are skipped, as
    // they can still be listed.
    int SparklesOnDoll() {
        int count = 0;
        for (const auto& child : scene.CurrentDoll().GetSceneObject().Children()) {
            count += !child->IsDestroyed() && child->Name() == "Sparkle" ? 1 : 0;
        }
        return count;
    }

    // Call before opening the screen: the smile and the reaction go on the doll template, and the
    // tests look them up on the live doll.
    void AddSparkleAndReaction() {
        SceneObject& sparkle = scene.world->StoreTemplate("Prefabs/Sparkle", scene.world->CreateDetached("Sparkle"));
        sparkle.AddComponent<SpriteRenderer>().SetSprite(dressup_scene_test::MakeSprite("sparkle"));
        scene.feedback->sparkleTemplate = &sparkle;
        SceneObject& smile = scene.world->AddChild(scene.world->CreateDetached("Smile"), *scene.dollTemplate);
        scene.dollTemplate->AddComponent<DollReaction>().smile = &smile;
    }

    // Counts one-shot plays since the test began. Nothing resets the record, so a second
    // expectation of 1 means no further play.
    std::size_t PlayedCount(const std::string& clip) const {
        const auto& played = services.backend->Played();
        return static_cast<std::size_t>(std::count_if(
            played.begin(), played.end(), [&clip](const auto& record) { return record.clip == clip && record.oneShot; }));
    }

    // Order matters: the services need the folder's path and the scene needs the services, and
    // destruction runs in reverse.
    dressup_test::TempDir folder;
    Services services{folder.Path()};
    DressUpScene scene{services};
};

// A look of the wardrobe below: a locked gown or a tee (or the locked top) with a skirt, two
// pairs of shoes, one hair, and four accessories of which two share the hand.
struct Wardrobe {
    explicit Wardrobe(DressUpScene& scene)
        : gown(scene.Item("Gown", {Slot::TShirt, Slot::UpperLegs})),
          tee(scene.Item("Tee", {Slot::TShirt})),
          lockedTop(scene.Item("LockedTop", {Slot::TShirt})),
          skirt(scene.Item("Skirt", {Slot::UpperLegs})),
          boots(scene.Item("Boots", {Slot::Shoes})),
          sandals(scene.Item("Sandals", {Slot::Shoes})),
          bun(scene.Item("Bun", {Slot::Hair})),
          crown(scene.Item("Crown", {Slot::Hat})),
          pearls(scene.Item("Pearls", {Slot::Necklace})),
          wand(scene.Item("Wand", {Slot::HandRight})),
          bouquet(scene.Item("Bouquet", {Slot::HandRight})),
          glasses(scene.Item("Glasses", {Slot::Glasses})),
          room(scene.Item("Room", {Slot::BackgroundPicture})) {
        lockedTop.locking = true;
        // Dresses comes first with the gown as its only item, so the gown is item 0 of group 0.
        // The first item button and the key Lock0group_index0 below count on this.
        scene.Group("Dresses", {&gown});
        scene.Group("Tops", {&tee, &lockedTop});
        scene.Group("Bottoms", {&skirt});
        scene.Group("Shoes", {&boots, &sandals});
        scene.Group("Hair", {&bun});
        scene.Group("Accessories", {&crown, &pearls, &wand, &bouquet, &glasses});
        scene.Group("Backgrounds", {&room});
    }
    EquippableItem &gown, &tee, &lockedTop, &skirt, &boots, &sandals, &bun, &crown, &pearls, &wand, &bouquet, &glasses, &room;
};

// Each pair names one list of the look by pointer to member and gives the items for it; lists not
// named stay empty.
SurpriseLook& AddLook(
    DressUpScene& scene, const std::string& name,
    std::vector<std::pair<std::vector<Ref<EquippableItem>> SurpriseLook::*, std::vector<EquippableItem*>>> parts) {
    SceneObject& object = scene.world->CreateObject(name);
    // Kept inactive so that the component's creation step runs only on activation below, when the
    // lists are full.
    object.SetActive(false);
    auto& look = object.AddComponent<SurpriseLook>();
    for (auto& [part, items] : parts) {
        for (EquippableItem* item : items) {
            (look.*part).emplace_back(item);
        }
    }
    object.SetActive(true);
    auto* outfit = scene.cameraObject->GetComponent<SurpriseOutfit>();
    if (outfit == nullptr) {
        outfit = &scene.cameraObject->AddComponent<SurpriseOutfit>();
    }
    outfit->looks.emplace_back(&look);
    return look;
}

TEST_F(SurpriseAndFeedback, ASurpriseDressesTheDollInAnOpenOutfitOfOneLook) {
    Wardrobe w(scene);
    AddLook(scene, "Princess",
            {{&SurpriseLook::dresses, {&w.gown}},
             {&SurpriseLook::tops, {&w.tee, &w.lockedTop}},
             {&SurpriseLook::bottoms, {&w.skirt}},
             {&SurpriseLook::shoes, {&w.boots, &w.sandals}},
             {&SurpriseLook::hair, {&w.bun}},
             {&SurpriseLook::accessories, {&w.crown, &w.pearls, &w.wand, &w.bouquet}}});
    scene.screen->slotsThatCantBeEmpty = {Slot::BackgroundPicture};
    GameDressUp& screen = scene.Open();
    Doll& doll = scene.CurrentDoll();
    doll.EquipItem(&w.glasses);  // not of the look: a new outfit takes it off
    doll.EquipItem(&w.room);     // the background may never be taken off

    std::set<std::string> bodies;
    std::set<std::size_t> accessoryCounts;
    // The choice varies from press to press, so many presses are needed for both bodies and both
    // accessory counts to turn up.
    for (int press = 0; press < 40; ++press) {
        EXPECT_TRUE(screen.InvokeOperation("OnBtnSurprisePressed", nullptr));
        scene.Frame();
        bool gown = doll.HasItemEquipped(&w.gown);
        bool separates = doll.HasItemEquipped(&w.tee) && doll.HasItemEquipped(&w.skirt);
        // Unequal means exactly one is true. A tee without the skirt gives false and false and
        // fails, as does a doll with nothing on.
        EXPECT_NE(gown, separates) << "a dress, or a top with a bottom";
        bodies.insert(gown ? "gown" : "separates");
        EXPECT_FALSE(doll.HasItemEquipped(&w.lockedTop));
        EXPECT_NE(doll.HasItemEquipped(&w.boots), doll.HasItemEquipped(&w.sandals));
        EXPECT_TRUE(doll.HasItemEquipped(&w.bun));
        EXPECT_FALSE(doll.HasItemEquipped(&w.glasses));
        EXPECT_TRUE(doll.HasItemEquipped(&w.room));
        std::size_t accessories = 0;
        for (EquippableItem* item : {&w.crown, &w.pearls, &w.wand, &w.bouquet}) {
            accessories += doll.HasItemEquipped(item) ? 1 : 0;
        }
        // Crown, pearls and one of the two hand items would fit together, so slots alone allow 3;
        // the limit of two is the surprise's own rule. Wand and bouquet drawn together would still
        // leave one worn.
        EXPECT_GE(accessories, 1u);
        EXPECT_LE(accessories, 2u);
        accessoryCounts.insert(accessories);
        ExpectConsistentDoll();
    }
    EXPECT_EQ(bodies.size(), 2u) << "both a dress and separates come up";
    EXPECT_EQ(accessoryCounts.size(), 2u) << "sometimes one accessory, sometimes two";
    // The buttons of the shown group follow what the doll wears.
    EXPECT_EQ(scene.Background(scene.ItemButton(0))->GetSprite(),
              doll.HasItemEquipped(&w.gown) ? scene.itemWornBackground : scene.itemBackground);
}

// Beach and Snow differ only in their shoes, so the sandals tell which was dressed. Locked has
// neither an open dress nor an open top, so it cannot make an outfit although its skirt and hair
// are open.
TEST_F(SurpriseAndFeedback, ASurpriseNeverRepeatsItsLookAndSkipsLooksWithoutAnOpenOutfit) {
    Wardrobe w(scene);
    w.gown.locking = true;
    SurpriseLook& beach =
        AddLook(scene, "Beach",
                {{&SurpriseLook::tops, {&w.tee}}, {&SurpriseLook::bottoms, {&w.skirt}}, {&SurpriseLook::shoes, {&w.sandals}}});
    SurpriseLook& snow =
        AddLook(scene, "Snow",
                {{&SurpriseLook::tops, {&w.tee}}, {&SurpriseLook::bottoms, {&w.skirt}}, {&SurpriseLook::shoes, {&w.boots}}});
    AddLook(scene, "Locked",
            {{&SurpriseLook::dresses, {&w.gown}},
             {&SurpriseLook::tops, {&w.lockedTop}},
             {&SurpriseLook::bottoms, {&w.skirt}},
             {&SurpriseLook::hair, {&w.bun}}});
    GameDressUp& screen = scene.Open();
    auto* outfit = scene.cameraObject->GetComponent<SurpriseOutfit>();
    // Null before the first press, so the first comparison passes; after that a press must give
    // the other of the two looks.
    const SurpriseLook* last = nullptr;
    for (int press = 0; press < 10; ++press) {
        screen.OnBtnSurprisePressed();
        ASSERT_TRUE(outfit->LastLook() == &beach || outfit->LastLook() == &snow);
        EXPECT_NE(outfit->LastLook(), last);
        last = outfit->LastLook();
        EXPECT_EQ(scene.CurrentDoll().HasItemEquipped(&w.sandals), last == &beach);
        EXPECT_FALSE(scene.CurrentDoll().HasItemEquipped(&w.bun));
    }

    // Once the gown is unlocked for good, its look can be dressed too.
    services.preferences.SetInt("Lock0group_index0", 1);
    bool gownSeen = false;
    // The look's only top is still locked, so whenever this look comes up the gown is what it puts
    // on. It may take several presses to come up, hence the loop.
    for (int press = 0; press < 20 && !gownSeen; ++press) {
        screen.OnBtnSurprisePressed();
        gownSeen = scene.CurrentDoll().HasItemEquipped(&w.gown);
    }
    EXPECT_TRUE(gownSeen);
}

// The skirt is open, but the only top is locked and there is no dress, so no body can be made. The
// press has to find this out before it takes anything off: the glasses stay and the skirt does not
// go on alone.
TEST_F(SurpriseAndFeedback, WithoutAnOpenLookASurpriseChangesNothing) {
    Wardrobe w(scene);
    w.tee.locking = true;
    scene.feedback->surpriseSound = "Audio/tada";
    AddLook(scene, "Closed", {{&SurpriseLook::tops, {&w.tee}}, {&SurpriseLook::bottoms, {&w.skirt}}});
    GameDressUp& screen = scene.Open();
    scene.CurrentDoll().EquipItem(&w.glasses);
    screen.OnBtnSurprisePressed();
    EXPECT_TRUE(scene.CurrentDoll().HasItemEquipped(&w.glasses));
    EXPECT_FALSE(scene.CurrentDoll().HasItemEquipped(&w.skirt));
    EXPECT_EQ(PlayedCount("Audio/tada"), 0u);
}

TEST_F(SurpriseAndFeedback, APutOnPlaysItsSoundSparklesAndTheDollHopsAndSmiles) {
    AddSparkleAndReaction();
    scene.feedback->equipSound = "Audio/pop";
    EquippableItem& hat = scene.Item("Hat", {Slot::Hat}, {0.5f, 3.0f});
    scene.Group("Hats", {&hat});
    GameDressUp& screen = scene.Open();
    SceneObject& dollObject = scene.CurrentDoll().GetSceneObject();
    SceneObject& smile = *dollObject.FindChild("Smile");
    Vector3 rest = dollObject.GetTransform().LocalPosition();
    EXPECT_FALSE(smile.ActiveSelf());

    screen.OnItemBtnPressed(scene.ItemButton(0));

    EXPECT_EQ(PlayedCount("Audio/pop"), 1u);
    EXPECT_EQ(SparklesOnDoll(), 1);
    EXPECT_TRUE(smile.ActiveSelf());
    scene.Run(0.25);
    EXPECT_GT(dollObject.GetTransform().LocalPosition().y, rest.y);
    scene.Run(0.5);
    EXPECT_EQ(dollObject.GetTransform().LocalPosition(), rest);
    EXPECT_FALSE(smile.ActiveSelf());
    EXPECT_EQ(SparklesOnDoll(), 1);
    scene.Run(0.375);
    EXPECT_EQ(SparklesOnDoll(), 0);

    // Taking off has its own sound and a puff where the item was.
    scene.feedback->takeOffSound = "Audio/tada";
    // The same button takes a worn item off. The earlier sparkle is gone by now, so the count of 1
    // is the new puff.
    screen.OnItemBtnPressed(scene.ItemButton(0));
    EXPECT_EQ(PlayedCount("Audio/pop"), 1u);
    EXPECT_EQ(PlayedCount("Audio/tada"), 1u);
    EXPECT_EQ(SparklesOnDoll(), 1);
    // Only the sound is switched off. The pop count stays at its old 1, while a second sparkle
    // joins the puff, which is still there because no frame has run since.
    MyAudioSettings::SetIsSoundOn(*scene.world, false);
    screen.OnItemBtnPressed(scene.ItemButton(0));
    EXPECT_EQ(PlayedCount("Audio/pop"), 1u);
    EXPECT_EQ(SparklesOnDoll(), 2);
}

// She hops with her clothes; the room she stands in does not.
TEST_F(SurpriseAndFeedback, AHopLeavesTheBackgroundWhereItIs) {
    AddSparkleAndReaction();
    EquippableItem& hat = scene.Item("Hat", {Slot::Hat}, {0.0f, 3.0f});
    EquippableItem& room = scene.Item("Room", {Slot::BackgroundPicture}, {0.0f, 1.0f});
    scene.Group("Things", {&hat, &room});
    GameDressUp& screen = scene.Open();
    // The room goes on first and a full second passes, so the hop it causes is over before its
    // resting place is read.
    screen.OnItemBtnPressed(scene.ItemButton(1));
    scene.Run(1.0);
    Doll& doll = scene.CurrentDoll();
    SceneObject& shownRoom = doll.GetDisplayedCopy(&room)->GetSceneObject();
    // The room's copy is a child of the doll and would rise with her, so its world position is
    // what shows whether the hop is cancelled out.
    Vector3 roomAtRest = shownRoom.GetTransform().Position();

    screen.OnItemBtnPressed(scene.ItemButton(0));
    scene.Run(0.125);
    ASSERT_TRUE(doll.GetComponent<DollReaction>()->IsReacting());
    EXPECT_GT(doll.GetDisplayedCopy(&hat)->GetTransform().Position().y, 3.0f) << "the hat hops with her";
    EXPECT_NEAR(shownRoom.GetTransform().Position().y, roomAtRest.y, 1e-5f);
    scene.Run(1.0);
    EXPECT_EQ(shownRoom.GetTransform().Position(), roomAtRest);
    EXPECT_EQ(doll.GetDisplayedCopy(&hat)->GetTransform().Position(), Vector3(0.0f, 3.0f, 0.0f));
}

// Between reactions she breathes in a few even steps; the room keeps its place and size, and a
// put-on finds her at her resting height.
TEST_F(SurpriseAndFeedback, TheDollBreathesInStepsWhileTheRoomStaysStill) {
    AddSparkleAndReaction();
    // Set on the template before opening, so the live doll has these values. Depth 0.01 in 3 steps
    // gives scales 1 + 0.01 * k / 2 for k = 0, 1, 2: 1, 1.005 and 1.01.
    auto& reaction = *scene.dollTemplate->GetComponent<DollReaction>();
    reaction.breathDepth = 0.01f;
    reaction.breathSeconds = 2.0f;
    reaction.breathSteps = 3;
    EquippableItem& hat = scene.Item("Hat", {Slot::Hat}, {0.0f, 3.0f});
    EquippableItem& room = scene.Item("Room", {Slot::BackgroundPicture}, {0.0f, 1.0f});
    scene.Group("Things", {&hat, &room});
    GameDressUp& screen = scene.Open();
    screen.OnItemBtnPressed(scene.ItemButton(1));
    scene.Run(1.0);
    Doll& doll = scene.CurrentDoll();
    DollReaction& live = *doll.GetComponent<DollReaction>();
    Transform& shownRoom = doll.GetDisplayedCopy(&room)->GetTransform();
    Vector3 roomAt = shownRoom.Position();

    std::set<float> heights;
    int changes = 0;
    float last = doll.GetTransform().LocalScale().y;
    for (int frame = 0; frame < 64; ++frame) {  // two breaths
        scene.Frame();
        float height = doll.GetTransform().LocalScale().y;
        heights.insert(height);
        changes += height != last ? 1 : 0;
        last = height;
        EXPECT_NEAR(shownRoom.Position().y, roomAt.y, 1e-4f);
        // The room inherits the doll's scale, so its own has to be the inverse: at 1.01 about
        // 0.9901.
        EXPECT_NEAR(shownRoom.LocalScale().y * height, 1.0f, 1e-5f) << "the room keeps its size";
    }
    EXPECT_EQ(heights, (std::set<float>{1.0f, 1.005f, 1.01f}));
    // A breath climbs two steps and comes down two, so two breaths make about 8 changes. The
    // bounds leave room for where in a breath the counting starts.
    EXPECT_GE(changes, 6);
    EXPECT_LE(changes, 10) << "a few steps a breath, not a change every frame";

    // Waits until she is off her resting height, since a press at scale 1 would not show whether
    // the breath is settled first.
    while (live.BreathScale() == 1.0f) {
        scene.Frame();
    }
    screen.OnItemBtnPressed(scene.ItemButton(0));
    // Checked before a frame runs, so the press itself must settle her. The hat keeps its world
    // height of 3 when it becomes her child; at scale 1.005 that would be stored as a local height
    // of about 2.985, too low once she is back at 1.
    EXPECT_FLOAT_EQ(doll.GetTransform().LocalScale().y, 1.0f) << "settled before the hat went on";
    scene.Run(1.0);
    EXPECT_EQ(doll.GetDisplayedCopy(&hat)->GetTransform().LocalPosition(), Vector3(0.0f, 3.0f, 0.0f));
}

// If the shoes were attached while she is raised by some height h, keeping world height -3 would
// store -3 - h and leave them too low after landing. The press has to allow for the running hop.
TEST_F(SurpriseAndFeedback, AnItemPutOnMidHopSitsWhereItsTemplateSays) {
    AddSparkleAndReaction();
    EquippableItem& hat = scene.Item("Hat", {Slot::Hat}, {0.0f, 3.0f});
    EquippableItem& shoes = scene.Item("Shoes", {Slot::Shoes}, {0.0f, -3.0f});
    scene.Group("Things", {&hat, &shoes});
    GameDressUp& screen = scene.Open();
    screen.OnItemBtnPressed(scene.ItemButton(0));
    scene.Run(0.125);
    ASSERT_TRUE(scene.CurrentDoll().GetComponent<DollReaction>()->IsReacting());

    screen.OnItemBtnPressed(scene.ItemButton(1));
    scene.Run(1.0);

    Doll& doll = scene.CurrentDoll();
    EXPECT_EQ(doll.GetDisplayedCopy(&shoes)->GetTransform().Position(), Vector3(0.0f, -3.0f, 0.0f));
    EXPECT_EQ(doll.GetDisplayedCopy(&hat)->GetTransform().Position(), Vector3(0.0f, 3.0f, 0.0f));
}

TEST_F(SurpriseAndFeedback, ASurprisePlaysItsOwnSoundOnceAndSparklesOnEveryNewItem) {
    AddSparkleAndReaction();
    scene.feedback->equipSound = "Audio/pop";
    scene.feedback->surpriseSound = "Audio/tada";
    Wardrobe w(scene);
    AddLook(scene, "Plain", {{&SurpriseLook::tops, {&w.tee}}, {&SurpriseLook::bottoms, {&w.skirt}}});
    GameDressUp& screen = scene.Open();
    // Put on the doll directly, not by a button, so it brings no sound or sparkle of its own. The
    // surprise then finds the skirt already worn and adds a sparkle for the tee alone.
    scene.CurrentDoll().EquipItem(&w.skirt);
    screen.OnBtnSurprisePressed();
    EXPECT_EQ(PlayedCount("Audio/tada"), 1u);
    EXPECT_EQ(PlayedCount("Audio/pop"), 0u);
    EXPECT_EQ(SparklesOnDoll(), 1) << "only the tee is new";
}

}  // namespace surprise_and_feedback_test
