#pragma once
#include <optional>

#include "platform/gma/AdRequest.h"
#include "platform/gma/RequestConfiguration.h"

struct MobileStoreConfig;

// Builds the ads SDK's request configuration and each load's request from the store's settings.
class AdmobRequestCreator final {
public:
    static AdmobRequestCreator& Inst();

    std::optional<GoogleMobileAds::RequestConfiguration> CreateRequestConfiguration(
        const MobileStoreConfig& mobileStoreConfig) const;
    GoogleMobileAds::AdRequest CreateAdRequest(const MobileStoreConfig& mobileStoreConfig) const;
};
