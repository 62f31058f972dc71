#pragma once
#include <functional>
#include <vector>

#include "dressup/EquippableItemGroup.h"
#include "platform/engine/core/Ref.h"

class EquippableItem;

// The surprise outfit: one random open item of every group that has one, drawn from the game's
// one generator (seeded under the manual clock, so scripted runs repeat).
class SurpriseOutfit final {
public:
    // Whether the item at this position of a group may be picked.
    using IsOpen = std::function<bool(int itemIndex, int groupIndex)>;

    static std::vector<EquippableItem*> Pick(const std::vector<Ref<EquippableItemGroup>>& groups, const IsOpen& isOpen);
};
