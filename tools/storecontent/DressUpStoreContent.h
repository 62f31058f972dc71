#pragma once
#include "tools/storecontent/AMultiTargetDirectoryUpdater.h"

// This game's store content: each store's built-in priority file, kept under stores/<StoreId>/
// and switched into the resource folder before a build for that store.
class DressUpStoreContent final : public AMultiTargetDirectoryUpdater {
public:
    using AMultiTargetDirectoryUpdater::AMultiTargetDirectoryUpdater;

    std::string DirDst() const override { return "resources/RemotePriority"; }
    std::string DirSrcPlatformRoot() const override { return "stores"; }
    std::vector<CheckRule> CheckRules() const override {
        return {
            {StoreId::STORE_GOOGLEPLAY, {"dressup_ads.json"}, true},
            {StoreId::STORE_YANDEX, {"dressup_ads.json"}, true},
        };
    }
    // The repository has no engine project folder: the resource folder and the store sources
    // are its two content folders.
    std::vector<std::string> ProjectFolders() const override { return {"resources", "stores"}; }
};
