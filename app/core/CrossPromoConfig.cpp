/*
 * Picks an app to promote at random from the target store's list, using the DEFAULT list when that
 * store has no entry.
 */
#include "app/core/CrossPromoConfig.h"

#include "app/core/TargetStore.h"
#include "util/ListExtensions.h"

namespace {

// Null means the store has no entry, which differs from a pointer to an empty list. The pointer
// leads into the map and holds only while that entry stays.
const std::vector<std::string>* ListOf(const std::map<StoreId, std::vector<std::string>>& promos, StoreId store) {
    auto found = promos.find(store);
    return found == promos.end() ? nullptr : &found->second;
}

}  // namespace

std::optional<std::string> CrossPromoConfig::BackFillAppId() const {
    const std::vector<std::string>* list = GetPromosList();
    // An empty store list does not fall back to DEFAULT: the store asked for no promotion.
    if (ListExtensions::IsNullOrEmpty(list)) {
        return std::nullopt;
    }
    return ListExtensions::GetRandomItem(list);
}

const std::vector<std::string>* CrossPromoConfig::GetPromosList() const {
    if (!AvailableCrossPromos) {
        return nullptr;
    }
    if (const auto* list = ListOf(*AvailableCrossPromos, TargetStore::StoreId()); list != nullptr) {
        return list;
    }
    return ListOf(*AvailableCrossPromos, StoreId::DEFAULT);
}

// Fills both places GetPromosList looks. If the target store is DEFAULT itself, the map keeps just
// one of the two equal entries.
void CrossPromoConfig::DebugFillExampleData() {
    AvailableCrossPromos = std::map<StoreId, std::vector<std::string>>{
        {TargetStore::StoreId(), {EXAMPLE_APP_ID}},
        {StoreId::DEFAULT, {EXAMPLE_APP_ID}},
    };
}
