#pragma once
#include <memory>

class Component;
class IAdsImplementation;

// Makes the house-ad sources over the house-ad view; the house-ad package provides it, since the
// store sets are built below that package.
class IHouseAdsFactory {
public:
    virtual ~IHouseAdsFactory() = default;
    virtual std::unique_ptr<IAdsImplementation> CreateBackFill(Component* crossPromoAdsView) = 0;
};
