#pragma once
#include "ads/core/IHouseAdsFactory.h"

class AndroidBridge;

// Makes the back-fill over the ads service's house-ad view.
class HouseAdsFactory final : public IHouseAdsFactory {
public:
    explicit HouseAdsFactory(const AndroidBridge* androidBridge = nullptr) : _androidBridge(androidBridge) {}

    // A view that is not a CrossPromoAdsView is logged; the back-fill then reports every request
    // back at once.
    std::unique_ptr<IAdsImplementation> CreateBackFill(Component* crossPromoAdsView) override;

private:
    const AndroidBridge* _androidBridge;  // owned by the container, which outlives the ads service
};
