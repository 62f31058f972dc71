#pragma once
#include "ads/houseads/AHouseAdsImplementation.h"

// House ads under the cross-promotion identity; no store set of this build uses it.
class CrossPromoImplementation final : public AHouseAdsImplementation {
public:
    using AHouseAdsImplementation::AHouseAdsImplementation;

    std::string ImplId() const override { return "CrossPromo"; }
    std::string Description() const override { return "Not supported"; }
    std::string PriorityId() const override { return "crosspromo"; }
};
