#pragma once
#include "app/core/AppConfig.h"
#include "app/core/TargetStore.h"

// The ads block of the build's store; the defaults when the configuration has none for it.
struct CurrentStoreConfig {
    static MobileStoreConfig Of(const AppConfig& appConfig) {
        if (appConfig.MobileStoreConfigs) {
            auto found = appConfig.MobileStoreConfigs->find(TargetStore::StoreId());
            if (found != appConfig.MobileStoreConfigs->end()) {
                return found->second;
            }
        }
        return MobileStoreConfig{};
    }
};
