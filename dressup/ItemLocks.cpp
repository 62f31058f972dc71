/*
 * Decides whether an item is open from two sources: its own locking flag and the preference that
 * Locking::UnLockObject writes. IsOpen finds the item's position and hands over to IsPositionOpen,
 * which asks KeyOf for the key. The object holds references to the lists and the store, so it must
 * not outlive them.
 */
#include "dressup/ItemLocks.h"

#include "dressup/EquippableItem.h"
#include "dressup/EquippableItemGroup.h"
#include "dressup/Locking.h"
#include "dressup/SampleButtonRow.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/services/PreferenceStore.h"

std::string ItemLocks::KeyOf(int itemIndex, int groupIndex) const {
    const SceneObject* button =
        itemIndex < static_cast<int>(_itemButtons.size()) ? _itemButtons[static_cast<std::size_t>(itemIndex)].Get() : nullptr;
    const SceneObject* lock = SampleButtonRow::ChildAt(button, 1);
    // An existing overlay's real name wins, because the unlock is stored under it. Item 4 without
    // a button in group 1 gives "Lock4group_index1".
    std::string overlayName = lock != nullptr ? lock->Name() : LOCK_PREFIX + std::to_string(itemIndex);
    return Locking::LockKey(overlayName, groupIndex);
}

bool ItemLocks::IsPositionOpen(int itemIndex, int groupIndex) const {
    const EquippableItemGroup* group = groupIndex >= 0 && groupIndex < static_cast<int>(_groups.size())
                                           ? _groups[static_cast<std::size_t>(groupIndex)].Get()
                                           : nullptr;
    if (group == nullptr || itemIndex < 0 || itemIndex >= static_cast<int>(group->items.size())) {
        return false;
    }
    const EquippableItem* item = group->items[static_cast<std::size_t>(itemIndex)].Get();
    if (item == nullptr) {
        return false;
    }
    bool unlocked = _preferences.GetInt(KeyOf(itemIndex, groupIndex)) != 0;
    return unlocked || !item->locking;
}

bool ItemLocks::IsOpen(const EquippableItem& item) const {
    for (int g = 0; g < static_cast<int>(_groups.size()); ++g) {
        const EquippableItemGroup* group = _groups[static_cast<std::size_t>(g)].Get();
        for (int i = 0; group != nullptr && i < static_cast<int>(group->items.size()); ++i) {
            if (group->items[static_cast<std::size_t>(i)] == &item) {
                // The first match decides: an item listed in two groups is judged by the key of
                // the earlier one.
                return IsPositionOpen(i, g);
            }
        }
    }
    return !item.locking;  // no button, so no lock key: only its own flag says
}
