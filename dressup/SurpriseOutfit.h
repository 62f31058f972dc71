#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "dressup/EquippableItemGroup.h"
#include "platform/engine/core/Ref.h"

class EquippableItem;

// The surprise outfit: one random open item of every group that has one.
class SurpriseOutfit final {
public:
    // Whether the item at this position of a group may be picked.
    using IsOpen = std::function<bool(int itemIndex, int groupIndex)>;

    std::vector<EquippableItem*> Pick(const std::vector<Ref<EquippableItemGroup>>& groups, const IsOpen& isOpen);
    // Makes the picks repeatable.
    void Seed(std::uint32_t seed) { _random.seed(seed); }

private:
    std::mt19937 _random{std::random_device{}()};
};
