#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/StoreId.h"

// The apps to promote in house ads, per store.
struct CrossPromoConfig {
    std::optional<std::map<StoreId, std::vector<std::string>>> AvailableCrossPromos;
};
