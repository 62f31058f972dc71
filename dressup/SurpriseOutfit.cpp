#include "dressup/SurpriseOutfit.h"

#include <random>

#include "dressup/EquippableItem.h"
#include "util/ListExtensions.h"

std::vector<EquippableItem*> SurpriseOutfit::Pick(const std::vector<Ref<EquippableItemGroup>>& groups, const IsOpen& isOpen) {
    std::vector<EquippableItem*> picks;
    for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
        const EquippableItemGroup* group = groups[static_cast<std::size_t>(g)].Get();
        std::vector<EquippableItem*> open;
        for (int i = 0; group != nullptr && i < static_cast<int>(group->items.size()); ++i) {
            if (isOpen(i, g)) {
                open.push_back(group->items[static_cast<std::size_t>(i)].Get());
            }
        }
        if (!open.empty()) {
            std::uniform_int_distribution<std::size_t> pick(0, open.size() - 1);
            picks.push_back(open[pick(ListExtensions::Generator())]);
        }
    }
    return picks;
}
