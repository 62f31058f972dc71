/*
 * Tests the doll's wardrobe without a screen: putting items on and off, the slot table, icons, and
 * the checks that components make on creation. Each item is a template kept apart from the scene;
 * wearing it makes a copy that is a child of the doll, and enters the template in the slots it
 * needs. The slot table and the list of displayed items describe the same state in two ways, so
 * the fixture has a check that the two agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dressup/Doll.h"
#include "dressup/EquippableItem.h"
#include "dressup/EquippableItemGroup.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/serialize/JsonFieldReader.h"
#include "tests/support/LogCapture.h"

namespace wardrobe_model_test {

// 2 by 2 pixels of 4 channels make the 16 bytes. Each call gives a new sprite, so comparing
// pointers tells the sprites apart.
std::shared_ptr<const Sprite> MakeSprite(const std::string& name) {
    RgbaImage image{2, 2, std::vector<std::uint8_t>(16, 255)};
    return Sprite::Create(std::make_shared<Texture>(image, name));
}

// A doll at (1, 2) in a manual world, and item templates kept outside the scene as files would.
class WardrobeModel : public ::testing::Test {
protected:
    WardrobeModel() : world(World::CreateManual()) {
        SceneObject& dollObject = world->CreateObject("Doll");
        dollObject.GetTransform().SetLocalPosition({1.0f, 2.0f, 0.0f});
        doll = &dollObject.AddComponent<Doll>();
    }
    ~WardrobeModel() override { world->Shutdown(); }

    // Fills in position and slots first, then hands the template over to the world, which owns it
    // from there; the returned reference is good while the world keeps the template.
    EquippableItem& Item(const std::string& name, std::vector<Slot> slots, Vector3 position = {}) {
        auto root = world->CreateDetached(name);
        root->GetTransform().SetLocalPosition(position);
        root->AddComponent<EquippableItem>().neededSlots = std::move(slots);
        return *world->StoreTemplate("Prefabs/Items/" + name, std::move(root)).GetComponent<EquippableItem>();
    }

    // Null for an item that was never worn. One that was taken off still has its entry, with an
    // empty copy, so look at shownCopy to learn whether it is worn.
    Doll::DisplayedItem* Entry(const EquippableItem& item) {
        for (auto& entry : doll->displayedItems) {
            if (entry.itemTemplate == &item) {
                return &entry;
            }
        }
        return nullptr;
    }

    // Each template sits in all of its slots or none, is worn exactly when its copy lives, and
    // every live copy is a child of the doll.
    void ExpectInvariants() {
        for (auto& entry : doll->displayedItems) {
            const EquippableItem& item = *entry.itemTemplate;
            int held = 0;
            for (Slot slot : item.neededSlots) {
                // Indexes the table without a range check, so an item that names NUM_OF must not
                // be among the displayed items when this runs.
                held += doll->itemTemplatesForSlots[static_cast<std::size_t>(slot)] == &item ? 1 : 0;
            }
            bool worn = static_cast<bool>(entry.shownCopy);
            // An item over Shirt and Jacket must hold 2 slots when worn and 0 when not; 1 would
            // mean it was only half taken off.
            EXPECT_EQ(held, worn ? static_cast<int>(item.neededSlots.size()) : 0) << item.GetSceneObject().Name();
            EXPECT_EQ(doll->HasItemEquipped(&item), worn) << item.GetSceneObject().Name();
            if (worn) {
                EXPECT_EQ(entry.shownCopy->GetSceneObject().Parent(), &doll->GetSceneObject());
            }
        }
    }

    // Counts the doll's remaining children, which equals the copies as long as nothing else is
    // attached to the doll.
    int LiveCopies() const {
        int live = 0;
        for (const auto& child : doll->GetSceneObject().Children()) {
            live += child->IsDestroyed() ? 0 : 1;
        }
        return live;
    }

    std::unique_ptr<World> world;
    Doll* doll = nullptr;
};

TEST_F(WardrobeModel, ACreatedDollStartsWithAnEmptySlotTableAndNoCopies) {
    // One entry for each slot, 0 to 41, so NUM_OF, which is 42, lies one past the end.
    EXPECT_EQ(doll->itemTemplatesForSlots.size(), 42u);
    for (const auto& entry : doll->itemTemplatesForSlots) {
        EXPECT_FALSE(entry);
    }
    EXPECT_TRUE(doll->displayedItems.empty());
}

TEST_F(WardrobeModel, AnItemSharingASlotIsTakenOffAndLeavesAllOfItsSlots) {
    EquippableItem& a = Item("A", {Slot::Shirt});
    EquippableItem& b = Item("B", {Slot::Shirt, Slot::Jacket});
    doll->EquipItem(&a);
    // Kept as a Ref because it turns false when its object is destroyed, which lets the test see
    // that A's copy is gone and not just forgotten.
    Ref<EquippableItem> copyOfA = Entry(a)->shownCopy;
    ASSERT_TRUE(copyOfA);

    doll->EquipItem(&b);

    EXPECT_FALSE(copyOfA);
    EXPECT_FALSE(Entry(a)->shownCopy);
    EXPECT_FALSE(doll->HasItemEquipped(&a));
    EXPECT_EQ(doll->itemTemplatesForSlots[static_cast<int>(Slot::Shirt)], &b);
    EXPECT_EQ(doll->itemTemplatesForSlots[static_cast<int>(Slot::Jacket)], &b);
    ExpectInvariants();
    world->Step(0.016);
    EXPECT_EQ(LiveCopies(), 1);
}

TEST_F(WardrobeModel, AnItemOverTwoSlotsReplacesBothOfTheirWearers) {
    EquippableItem& c = Item("C", {Slot::Jacket});
    EquippableItem& d = Item("D", {Slot::Shirt});
    EquippableItem& b = Item("B", {Slot::Shirt, Slot::Jacket});
    doll->EquipItem(&c);
    doll->EquipItem(&d);
    ASSERT_TRUE(doll->HasItemEquipped(&c) && doll->HasItemEquipped(&d));

    doll->EquipItem(&b);

    EXPECT_FALSE(doll->HasItemEquipped(&c));
    EXPECT_FALSE(doll->HasItemEquipped(&d));
    EXPECT_TRUE(doll->HasItemEquipped(&b));
    ExpectInvariants();
}

TEST_F(WardrobeModel, EquippingAWornItemAgainShowsAFreshCopy) {
    EquippableItem& a = Item("A", {Slot::Hat});
    doll->EquipItem(&a);
    Ref<EquippableItem> first = Entry(a)->shownCopy;

    doll->EquipItem(&a);

    EXPECT_FALSE(first);
    ASSERT_TRUE(Entry(a)->shownCopy);
    EXPECT_TRUE(doll->HasItemEquipped(&a));
    // The entry is used again, not added a second time, so an item has one entry however often it
    // goes on.
    EXPECT_EQ(doll->displayedItems.size(), 1u);
    ExpectInvariants();
}

TEST_F(WardrobeModel, TheCopyKeepsTheTemplatesWorldPositionAsAChildOfTheDoll) {
    EquippableItem& hat = Item("Hat", {Slot::Hat}, {0.0f, 3.0f, -1.0f});
    doll->EquipItem(&hat);
    Transform& copy = Entry(hat)->shownCopy->GetTransform();
    // The doll stands at (1, 2, 0), so a world position of (0, 3, -1) becomes a local one of (-1,
    // 1, -1): attaching has to work it out anew, not copy the numbers.
    EXPECT_EQ(copy.Position(), Vector3(0.0f, 3.0f, -1.0f));
    EXPECT_EQ(copy.LocalPosition(), Vector3(-1.0f, 1.0f, -1.0f));
    EXPECT_NE(&Entry(hat)->shownCopy.Get()->GetSceneObject(), &hat.GetSceneObject());
}

TEST_F(WardrobeModel, UnequipDisplayedItemTakesOffOnlyTheOwnerOfAShownCopy) {
    EquippableItem& a = Item("A", {Slot::Shirt});
    EquippableItem& hat = Item("Hat", {Slot::Hat});
    EquippableItem& b = Item("B", {Slot::Shirt});
    doll->EquipItem(&a);
    doll->EquipItem(&hat);
    doll->EquipItem(&b);  // A's entry now maps to nothing

    doll->UnequipDisplayedItem(&hat);  // the template, not a shown copy
    // Null equals the empty copy in A's entry, so a plain search for it would match A; nothing may
    // change here.
    doll->UnequipDisplayedItem(nullptr);
    EXPECT_TRUE(doll->HasItemEquipped(&hat));
    EXPECT_TRUE(doll->HasItemEquipped(&b));

    // The calls with Displayed in their name take the shown copy, the others take the template; a
    // template is not accepted in place of its copy.
    EquippableItem* shownHat = Entry(hat)->shownCopy.Get();
    EXPECT_TRUE(doll->HasDisplayedItemEquipped(shownHat));
    EXPECT_FALSE(doll->HasDisplayedItemEquipped(&hat));
    doll->UnequipDisplayedItem(shownHat);
    EXPECT_FALSE(doll->HasItemEquipped(&hat));
    EXPECT_FALSE(doll->HasDisplayedItemEquipped(shownHat));
    EXPECT_TRUE(doll->HasItemEquipped(&b));
    ExpectInvariants();
}

TEST_F(WardrobeModel, TakingOffAnItemThatIsNotWornLeavesTheWearerOfItsSlotsAlone) {
    EquippableItem& a = Item("A", {Slot::Shirt});
    EquippableItem& b = Item("B", {Slot::Shirt, Slot::Jacket});
    doll->EquipItem(&b);
    // A needs Shirt, but B holds it. Clearing A's slots without checking the holder would leave B
    // on the doll with only Jacket.
    doll->UnequipItem(&a);
    EXPECT_TRUE(doll->HasItemEquipped(&b));
    EXPECT_EQ(doll->itemTemplatesForSlots[static_cast<int>(Slot::Shirt)], &b);
    ExpectInvariants();
}

TEST_F(WardrobeModel, DefaultItemsAreEquippedInArrayOrder) {
    EquippableItem& a = Item("A", {Slot::Shirt});
    EquippableItem& b = Item("B", {Slot::Shirt, Slot::Jacket});
    struct Case {
        std::vector<EquippableItem*> defaults;
        EquippableItem* worn;
        EquippableItem* off;
    };
    // A later item pushes out an earlier one that shares Shirt, so the same two items give
    // opposite results. In the second case B goes altogether, though A needs only Shirt.
    const Case cases[] = {{{&a, &b}, &b, &a}, {{&b, &a}, &a, &b}};
    for (const Case& c : cases) {
        SceneObject& other = world->CreateObject("OtherDoll");
        Doll& fresh = other.AddComponent<Doll>();
        for (EquippableItem* item : c.defaults) {
            fresh.defaultDollSpecificItems.emplace_back(item);
        }
        fresh.EquipDefaultDollSpecificItems();
        EXPECT_TRUE(fresh.HasItemEquipped(c.worn));
        EXPECT_FALSE(fresh.HasItemEquipped(c.off));
    }
}

TEST_F(WardrobeModel, ASlotOutsideTheTableIsReportedAndIgnored) {
    LogCapture log;
    // The valid Hat slot still counts: the item is worn through it while slot 42 is only logged,
    // and taking the item off has to cope with the same slot.
    EquippableItem& odd = Item("Odd", {Slot::NUM_OF, Slot::Hat});
    doll->EquipItem(&odd);
    EXPECT_TRUE(doll->HasItemEquipped(&odd));
    EXPECT_TRUE(log.Contains("needs slot 42"));
    doll->UnequipItem(&odd);
    EXPECT_FALSE(doll->HasItemEquipped(&odd));

    // Scene files name the slots, and cannot name the end of the table.
    Slot read = Slot::Hat;
    JsonFieldReader::ReadValue(nlohmann::json("BgExtraBottomRight"), FieldValue::Of(read), JsonFieldReader::Mode::Strict,
                               nullptr);
    EXPECT_EQ(read, Slot::BgExtraBottomRight);
    // In strict mode the reader throws for a name it does not accept, so NUM_OF can be given to an
    // item in code, as above, but not by a scene file.
    EXPECT_THROW(
        JsonFieldReader::ReadValue(nlohmann::json("NUM_OF"), FieldValue::Of(read), JsonFieldReader::Mode::Strict, nullptr),
        JsonFieldReader::FieldError);
}

TEST_F(WardrobeModel, GetIconUsesTheItemsIconThenItsFirstActiveSpriteOtherwiseThePreset) {
    auto icon = MakeSprite("icon");
    auto drawn = MakeSprite("drawn");
    auto hidden = MakeSprite("hidden");
    const Color tint{0.5f, 0.25f, 1.0f, 1.0f};
    const Color drawnTint{0.1f, 0.2f, 0.3f, 1.0f};

    EquippableItem& withIcon = Item("WithIcon", {Slot::Hat});
    withIcon.iconSprite = icon;
    withIcon.iconColor = tint;

    EquippableItem& withRenderer = Item("WithRenderer", {Slot::Hat});
    // Added before the visible part, so a search that ignored the active flag would come to this
    // sprite first.
    SceneObject& off = world->AddChild(world->CreateDetached("Off"), withRenderer.GetSceneObject());
    off.SetActive(false);
    off.AddComponent<SpriteRenderer>().SetSprite(hidden);
    SceneObject& part = world->AddChild(world->CreateDetached("Part"), withRenderer.GetSceneObject());
    // Two levels down, to show that the search goes below direct children; sprite and colour come
    // from the same renderer.
    auto& renderer = world->AddChild(world->CreateDetached("Deep"), part).AddComponent<SpriteRenderer>();
    renderer.SetSprite(drawn);
    renderer.SetColor(drawnTint);

    EquippableItem& onlyInactive = Item("OnlyInactive", {Slot::Hat});
    SceneObject& offAgain = world->AddChild(world->CreateDetached("Off"), onlyInactive.GetSceneObject());
    offAgain.SetActive(false);
    offAgain.AddComponent<SpriteRenderer>().SetSprite(hidden);

    EquippableItem& bare = Item("Bare", {Slot::Hat});

    struct Case {
        EquippableItem* item;
        std::shared_ptr<const Sprite> sprite;
        Color color;
    };
    const Case cases[] = {{&withIcon, icon, tint},
                          {&withRenderer, drawn, drawnTint},
                          {&onlyInactive, nullptr, Color::White()},
                          {&bare, nullptr, Color::White()}};
    for (const Case& c : cases) {
        // The arguments go in holding the caller's preset and are left as they are when the item
        // has neither an icon nor an active sprite.
        std::shared_ptr<const Sprite> sprite;
        Color color = Color::White();
        c.item->GetIcon(sprite, color);
        EXPECT_EQ(sprite, c.sprite) << c.item->GetSceneObject().Name();
        EXPECT_EQ(color, c.color) << c.item->GetSceneObject().Name();
    }
}

TEST_F(WardrobeModel, ASpriteBelongsToTheNearestItemAboveIt) {
    EquippableItem& dress = Item("Dress", {Slot::Shirt});
    // Skirt has no item of its own, so the search from Frill must pass it by and go on up to
    // Dress.
    SceneObject& skirt = world->AddChild(world->CreateDetached("Skirt"), dress.GetSceneObject());
    auto& frill = world->AddChild(world->CreateDetached("Frill"), skirt).AddComponent<SpriteRenderer>();
    auto& loose = world->CreateObject("Background").AddComponent<SpriteRenderer>();

    EXPECT_EQ(EquippableItem::GetEquippableItemToWhichSpriteBelongs(&frill), &dress);
    EXPECT_EQ(EquippableItem::GetEquippableItemToWhichSpriteBelongs(&loose), nullptr);
    EXPECT_EQ(EquippableItem::GetEquippableItemToWhichSpriteBelongs(nullptr), nullptr);

    doll->EquipItem(&dress);
    EquippableItem* shown = Entry(dress)->shownCopy.Get();
    auto* shownFrill = shown->GetSceneObject().FindChild("Skirt/Frill")->GetComponent<SpriteRenderer>();
    // In the doll's copy the nearest item is the copy itself, since the template is not above it.
    // The result is thus the kind of pointer that UnequipDisplayedItem takes.
    EXPECT_EQ(EquippableItem::GetEquippableItemToWhichSpriteBelongs(shownFrill), shown);
}

TEST(WardrobeFieldChecks, AnItemWithoutSlotsAndAGroupWithoutTypeAreReportedAtCreation) {
    LogCapture log;
    auto world = World::CreateManual();
    // No frame is stepped: the checks run as the component is added to its active object, so the
    // log capture has to start before that.
    world->CreateObject("Ghost").AddComponent<EquippableItem>();
    auto& group = world->CreateObject("Hats").AddComponent<EquippableItemGroup>();

    std::vector<std::string> errors = log.Errors();
    EXPECT_NE(
        std::find(errors.begin(), errors.end(),
                  "neededSlots array empty in EquippableItem on object Ghost. Make sure you have filled the array in Inspector"),
        errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "ItemType is 0 in EquippableItemGroup on object Hats. It can't be 0. You should set it to something != 0 "
                        "in the Inspector"),
              errors.end());
    // The group's list is empty as well, yet that is not reported at creation.
    EXPECT_FALSE(log.Contains("items array empty"));
    EXPECT_EQ(group.items.size(), 0u);
    world->Shutdown();
}

}  // namespace wardrobe_model_test
