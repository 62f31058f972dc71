#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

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

    int SparklesOnDoll() {
        int count = 0;
        for (const auto& child : scene.CurrentDoll().GetSceneObject().Children()) {
            count += !child->IsDestroyed() && child->Name() == "Sparkle" ? 1 : 0;
        }
        return count;
    }

    void AddSparkleAndReaction() {
        SceneObject& sparkle = scene.world->StoreTemplate("Prefabs/Sparkle", scene.world->CreateDetached("Sparkle"));
        sparkle.AddComponent<SpriteRenderer>().SetSprite(dressup_scene_test::MakeSprite("sparkle"));
        scene.feedback->sparkleTemplate = &sparkle;
        SceneObject& smile = scene.world->AddChild(scene.world->CreateDetached("Smile"), *scene.dollTemplate);
        scene.dollTemplate->AddComponent<DollReaction>().smile = &smile;
    }

    std::size_t PlayedCount(const std::string& clip) const {
        const auto& played = services.backend->Played();
        return static_cast<std::size_t>(std::count_if(played.begin(), played.end(), [&clip](const auto& record) {
            return record.clip == clip && record.oneShot;
        }));
    }

    dressup_test::TempDir folder;
    Services services{folder.Path()};
    DressUpScene scene{services};
};

TEST_F(SurpriseAndFeedback, SurprisePicksOnlyOpenItemsAndKeepsTheSlotRules) {
    EquippableItemGroup& hats = scene.GroupOf("Hat", 4, true);  // each in its own slot
    hats.items[2]->locking = false;
    services.preferences.SetInt("Lock1group_index0", 1);
    EquippableItem& tee = scene.Item("Tee", {Slot::Shirt});
    EquippableItem& blouse = scene.Item("Blouse", {Slot::Shirt});
    EquippableItem& lockedTop = scene.Item("LockedTop", {Slot::Shirt});
    lockedTop.locking = true;
    EquippableItemGroup& tops = scene.Group("Tops", {&tee, &blouse, &lockedTop});
    EquippableItem& gown = scene.Item("Gown", {Slot::Shirt, Slot::UpperLegs});
    scene.Group("Gowns", {&gown});
    EquippableItemGroup& vault = scene.GroupOf("Vault", 2, true);
    GameDressUp& screen = scene.Open();

    std::set<EquippableItem*> hatsSeen;
    for (int press = 0; press < 30; ++press) {
        EXPECT_TRUE(screen.InvokeOperation("OnBtnSurprisePressed", nullptr));
        scene.Frame();
        std::vector<EquippableItem*> wornHats = WornOf(hats);
        for (EquippableItem* hat : wornHats) {
            EXPECT_TRUE(hat == hats.items[1].Get() || hat == hats.items[2].Get()) << hat->GetSceneObject().Name();
            hatsSeen.insert(hat);
        }
        // The gown group comes later and takes the shirt slot from any top.
        EXPECT_TRUE(WornOf(tops).empty());
        EXPECT_TRUE(scene.CurrentDoll().HasItemEquipped(&gown));
        EXPECT_TRUE(WornOf(vault).empty());
        ExpectConsistentDoll();
    }
    EXPECT_EQ(hatsSeen.size(), 2u);
}

TEST_F(SurpriseAndFeedback, SurpriseDressesEveryGroupWhenNoSlotsAreShared) {
    EquippableItemGroup& hats = scene.GroupOf("Hat", 3);
    EquippableItem& tee = scene.Item("Tee", {Slot::Shirt});
    EquippableItemGroup& tops = scene.Group("Tops", {&tee});
    GameDressUp& screen = scene.Open();
    screen.OnBtnSurprisePressed();
    ASSERT_EQ(WornOf(hats).size(), 1u);
    EXPECT_EQ(WornOf(tops).size(), 1u);
    for (int i = 0; i < 3; ++i) {  // the buttons of the shown group follow
        bool worn = scene.CurrentDoll().HasItemEquipped(hats.items[static_cast<std::size_t>(i)].Get());
        EXPECT_EQ(scene.Background(scene.ItemButton(i))->GetSprite(), worn ? scene.itemWornBackground : scene.itemBackground);
    }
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
    screen.OnItemBtnPressed(scene.ItemButton(0));
    EXPECT_EQ(PlayedCount("Audio/pop"), 1u);
    EXPECT_EQ(PlayedCount("Audio/tada"), 1u);
    EXPECT_EQ(SparklesOnDoll(), 1);
    MyAudioSettings::SetIsSoundOn(false);
    screen.OnItemBtnPressed(scene.ItemButton(0));
    EXPECT_EQ(PlayedCount("Audio/pop"), 1u);
    EXPECT_EQ(SparklesOnDoll(), 2);
    MyAudioSettings::SetIsSoundOn(true);
}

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
    scene.GroupOf("Hat", 2);
    scene.GroupOf("Shoe", 2);
    GameDressUp& screen = scene.Open();
    screen.OnBtnSurprisePressed();
    EXPECT_EQ(PlayedCount("Audio/tada"), 1u);
    EXPECT_EQ(PlayedCount("Audio/pop"), 0u);
    EXPECT_EQ(SparklesOnDoll(), 2);
}

}  // namespace surprise_and_feedback_test
