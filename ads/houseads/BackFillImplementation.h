#pragma once
#include "ads/houseads/AHouseAdsImplementation.h"

class AndroidBridge;

// The last resort of the store's set: house ads fill what no network can.
class BackFillImplementation final : public AHouseAdsImplementation {
public:
    explicit BackFillImplementation(CrossPromoAdsView* crossPromoAdsView, const AndroidBridge* androidBridge = nullptr)
        : AHouseAdsImplementation(crossPromoAdsView), _androidBridge(androidBridge) {}

    std::string ImplId() const override { return "BackFill"; }
    std::string Description() const override { return ""; }
    std::string PriorityId() const override { return "backfill"; }

protected:
    void OnInited() override;

private:
    const AndroidBridge* _androidBridge;  // owned by the container, which outlives the ads service
};
