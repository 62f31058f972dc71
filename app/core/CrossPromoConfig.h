#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/StoreId.h"

// The apps to promote in house ads, per store.
struct CrossPromoConfig {
    static constexpr const char* EXAMPLE_APP_ID = "com.mirevo.looks";

    std::optional<std::map<StoreId, std::vector<std::string>>> AvailableCrossPromos;

    // The app to promote this time, drawn anew at every call from the target store's list, or
    // from DEFAULT when the store has no list; absent when neither exists or the list is empty.
    std::optional<std::string> BackFillAppId() const;
    // The target store's list, else the DEFAULT list, else null.
    const std::vector<std::string>* GetPromosList() const;
    // Example content: the target store and DEFAULT each promoting the example app.
    void DebugFillExampleData();
};
