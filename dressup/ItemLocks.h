#pragma once
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"

class EquippableItem;
class EquippableItemGroup;
class PreferenceStore;
class SceneObject;

// Which item positions of the screen are open: an item with no lock, or one unlocked for good.
// An unlock is kept in the preferences under a key made of the position's lock overlay name and
// its group. A view over the screen's lists, made where it is asked.
class ItemLocks final {
public:
    static constexpr const char* LOCK_PREFIX = "Lock";

    ItemLocks(const std::vector<Ref<EquippableItemGroup>>& groups, const std::vector<Ref<SceneObject>>& itemButtons,
              const PreferenceStore& preferences)
        : _groups(groups), _itemButtons(itemButtons), _preferences(preferences) {}

    // Positions without a button yet get the overlay name their button will be given.
    std::string KeyOf(int itemIndex, int groupIndex) const;
    bool IsPositionOpen(int itemIndex, int groupIndex) const;
    // The same for an item template, wherever its group shows it.
    bool IsOpen(const EquippableItem& item) const;

private:
    const std::vector<Ref<EquippableItemGroup>>& _groups;
    const std::vector<Ref<SceneObject>>& _itemButtons;
    const PreferenceStore& _preferences;
};
