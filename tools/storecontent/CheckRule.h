#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/core/StoreId.h"

class IContentLog;

// Files that must (stopIfNotExist) or should exist in one store's source folder, by paths
// relative to it.
struct CheckRule {
    StoreId storeId = StoreId::DEFAULT;
    std::vector<std::string> fileNames;
    bool stopIfNotExist = false;

    // Tells a destination file that is another store's unchanged copy of that path.
    using OtherStoresCopy = std::function<bool(const std::filesystem::path& file, const std::string& name)>;

    // Moves back into the store's folder each of its files that was left in the destination;
    // another store's copy of the same name is not taken for it.
    void CheckAndFill(const std::string& dirSrcPath, const std::string& dirDstPath, IContentLog& log,
                      const OtherStoresCopy& isOtherStoresCopy = nullptr) const;
    // Throws for a missing necessary file; warns for a missing optional one.
    void CheckBeforeBuild(const std::string& dirSrcPath, IContentLog& log) const;
};
