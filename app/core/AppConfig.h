#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/core/CrossPromoConfig.h"
#include "app/core/MobileStoreConfig.h"
#include "app/core/StoreId.h"

// The per-app configuration document; maps and records the document leaves out stay absent.
struct AppConfig {
    using LocalizedNames = std::map<std::string, std::string>;

    // The resource the document was read from, for errors found after reading; empty when made in code.
    std::string Source;
    std::string AppId;
    std::optional<std::map<StoreId, MobileStoreConfig>> MobileStoreConfigs;
    std::optional<::CrossPromoConfig> CrossPromoConfig;
    std::optional<LocalizedNames> LocalizedAppName;
    std::optional<std::map<StoreId, LocalizedNames>> LocalizedAppNameStores;
    std::optional<std::map<StoreId, std::string>> Links;
    std::optional<std::map<StoreId, std::string>> OverrideAppID;
    float Rating = 0.0f;
    std::int32_t VotesCount = 0;
};
