/*
 * Dresses the doll by keeping two records in step: a slot table naming the template that occupies
 * each slot, and a list pairing each template with the copy shown for it. Putting an item on first
 * clears the slots it needs, then writes the template into them, then instantiates the copy.
 * Taking it off undoes both records. Templates and shown copies are different objects, so a caller
 * holding a copy has to go through the methods that take a displayed item.
 */
#include "dressup/Doll.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"

void Doll::Reflect(FieldVisitor& fields) {
    fields.Field("defaultDollSpecificItems", defaultDollSpecificItems, FieldFlags::CanBeEmpty);
    fields.Field("itemTemplatesForSlots", itemTemplatesForSlots, FieldFlags::CanHaveNullElements);
}

void Doll::OnAwake() {
    // Whatever the table held before is dropped, so a doll wakes wearing nothing and has exactly
    // one entry per slot.
    itemTemplatesForSlots.assign(SLOT_COUNT, Ref<EquippableItem>());
    displayedItems.clear();
}

bool Doll::IsRealSlot(Slot slot) {
    auto index = static_cast<std::int32_t>(slot);
    return index >= 0 && index < SLOT_COUNT;
}

Ref<EquippableItem>* Doll::SlotEntry(Slot slot) {
    auto index = static_cast<std::size_t>(static_cast<std::int32_t>(slot));
    // A negative slot turns into a huge index in the cast, and IsRealSlot refuses it. The size
    // check covers a table that holds fewer entries than SLOT_COUNT.
    if (!IsRealSlot(slot) || index >= itemTemplatesForSlots.size()) {
        return nullptr;
    }
    return &itemTemplatesForSlots[index];
}

void Doll::ReportStraySlot(const EquippableItem& item, Slot slot) const {
    Log::Error("Doll - item on '" + item.GetSceneObject().Name() + "' needs slot " +
               std::to_string(static_cast<std::int32_t>(slot)) + ", which is no slot of " + PrintScriptLocation() +
               "; that slot is ignored");
}

Doll::DisplayedItem* Doll::FindDisplayed(const EquippableItem* item) {
    for (DisplayedItem& entry : displayedItems) {
        if (entry.itemTemplate == item) {
            return &entry;
        }
    }
    return nullptr;
}

void Doll::EquipItem(EquippableItem* newItem) {
    if (newItem == nullptr) {
        Log::Error("Doll - EquipItem without an item on " + PrintScriptLocation());
        return;
    }
    // Has to come before the slots are written, because the old occupants are found through the
    // table.
    UnequipAllItemsSharingSlotWith(newItem);
    for (Slot slot : newItem->neededSlots) {
        if (Ref<EquippableItem>* entry = SlotEntry(slot)) {
            *entry = newItem;
        } else {
            // Only this slot is skipped; the item still takes its other slots and is shown.
            ReportStraySlot(*newItem, slot);
        }
    }
    // The copy keeps the template's own world pose, now as a part of the doll.
    SceneObject& copy = GetWorld().Instantiate(newItem->GetSceneObject(), &GetSceneObject(), true);
    auto* shown = copy.GetComponent<EquippableItem>();
    // An entry left from an earlier wearing is reused, so a template has one entry however often
    // it is worn.
    if (DisplayedItem* entry = FindDisplayed(newItem)) {
        entry->shownCopy = shown;
    } else {
        displayedItems.push_back({newItem, shown});
    }
}

void Doll::UnequipAllItemsSharingSlotWith(EquippableItem* item) {
    if (item == nullptr) {
        return;
    }
    for (Slot slot : item->neededSlots) {
        Ref<EquippableItem>* entry = SlotEntry(slot);
        // An occupant leaves all of its slots, so a later slot of this loop may already be empty.
        if (EquippableItem* occupant = entry != nullptr ? entry->Get() : nullptr) {
            // If one dress holds both slots a new item needs, the first pass frees both and the
            // second finds nothing.
            UnequipItem(occupant);
        }
    }
}

void Doll::UnequipItem(EquippableItem* item) {
    if (item == nullptr) {
        return;
    }
    for (Slot slot : item->neededSlots) {
        // Only the item's own entries: clearing another item's slot would leave that one shown
        // but no longer known to hold its slots.
        if (Ref<EquippableItem>* entry = SlotEntry(slot); entry != nullptr && *entry == item) {
            entry->Reset();
        }
    }
    DisplayedItem* shown = FindDisplayed(item);
    if (shown != nullptr && shown->shownCopy) {
        GetWorld().Destroy(shown->shownCopy->GetSceneObject());
        // Emptied so that a second call finds nothing to destroy.
        shown->shownCopy.Reset();
    }
}

void Doll::UnequipDisplayedItem(EquippableItem* displayedItem) {
    // A null argument must not match the entries of items already taken off.
    if (displayedItem == nullptr) {
        return;
    }
    for (const DisplayedItem& entry : displayedItems) {
        if (entry.shownCopy == displayedItem) {
            // The slot table knows only templates, so the copy is translated back to its template
            // first.
            UnequipItem(entry.itemTemplate.Get());
            return;
        }
    }
}

bool Doll::HasItemEquipped(const EquippableItem* item) const {
    if (item == nullptr) {
        return false;
    }
    for (const Ref<EquippableItem>& entry : itemTemplatesForSlots) {
        if (entry.Get() == item) {
            return true;
        }
    }
    return false;
}

bool Doll::HasDisplayedItemEquipped(const EquippableItem* displayedItem) const {
    if (displayedItem == nullptr) {
        return false;
    }
    for (const DisplayedItem& entry : displayedItems) {
        if (entry.shownCopy.Get() == displayedItem) {
            return true;
        }
    }
    return false;
}

// Also null for an item taken off, whose entry remains with an empty copy.
EquippableItem* Doll::GetDisplayedCopy(const EquippableItem* item) const {
    for (const DisplayedItem& entry : displayedItems) {
        if (entry.itemTemplate.Get() == item) {
            return entry.shownCopy.Get();
        }
    }
    return nullptr;
}

void Doll::EquipDefaultDollSpecificItems() {
    // Copied: equipping may not change the list, but the loop must not depend on that.
    std::vector<Ref<EquippableItem>> defaults = defaultDollSpecificItems;
    for (const Ref<EquippableItem>& item : defaults) {
        // Items go on in list order, so of two that share a slot the later one stays.
        EquipItem(item.Get());
    }
}
