#pragma once
#include <vector>

#include "dressup/EquippableItem.h"
#include "dressup/Slot.h"
#include "platform/engine/core/Ref.h"
#include "util/CheckedBehaviour.h"

// The dressed figure. It keeps which item template occupies each slot and, for each template it
// ever wore, the copy shown on it (empty once taken off). Shown copies are children of the doll's
// object, so destroying the doll takes them all away.
class Doll final : public CheckedBehaviour {
    COMPONENT(Doll, CheckedBehaviour)

public:
    static constexpr int SLOT_COUNT = static_cast<int>(Slot::NUM_OF);

    // One entry of the template-to-copy map; entries are never removed, in the order first worn.
    struct DisplayedItem {
        Ref<EquippableItem> itemTemplate;
        Ref<EquippableItem> shownCopy;  // reads empty once taken off
    };

    std::vector<Ref<EquippableItem>> defaultDollSpecificItems;
    std::vector<Ref<EquippableItem>> itemTemplatesForSlots = std::vector<Ref<EquippableItem>>(SLOT_COUNT);
    std::vector<DisplayedItem> displayedItems;

    // Takes off whatever shares a slot with the item (the item itself too), then shows a fresh copy.
    void EquipItem(EquippableItem* newItem);
    void UnequipItem(EquippableItem* item);
    void UnequipAllItemsSharingSlotWith(EquippableItem* item);
    // Takes off the template whose shown copy this is; anything else is ignored.
    void UnequipDisplayedItem(EquippableItem* displayedItem);
    bool HasItemEquipped(const EquippableItem* item) const;
    bool HasDisplayedItemEquipped(const EquippableItem* displayedItem) const;
    void EquipDefaultDollSpecificItems();

    // The shown copy of a worn template, or null.
    EquippableItem* GetDisplayedCopy(const EquippableItem* item) const;
    // Whether the slot names an entry of the slot table (NUM_OF and stray numbers do not).
    static bool IsRealSlot(Slot slot);

protected:
    void OnAwake() override;
    void Reflect(FieldVisitor& fields);

private:
    Ref<EquippableItem>* SlotEntry(Slot slot);
    DisplayedItem* FindDisplayed(const EquippableItem* item);
    void ReportStraySlot(const EquippableItem& item, Slot slot) const;
};
