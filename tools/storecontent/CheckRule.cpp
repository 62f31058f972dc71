/*
 * Keeps the files a rule names in step between one store's source folder and the shared
 * destination. CheckAndFill can move a file back into the source, after which CheckBeforeBuild
 * finds it there.
 */
#include "tools/storecontent/CheckRule.h"

#include <system_error>

#include "tools/storecontent/IContentLog.h"
#include "tools/storecontent/StoreContentError.h"

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path) {
    std::error_code error;
    // symlink_status does not follow links, so a dangling link counts as existing; a path that
    // cannot be examined counts as absent instead of throwing.
    return fs::exists(fs::symlink_status(path, error));
}

}  // namespace

void CheckRule::CheckAndFill(const std::string& dirSrcPath, const std::string& dirDstPath, IContentLog& log,
                             const OtherStoresCopy& isOtherStoresCopy) const {
    // "stores/STORE_YANDEX" gives "STORE_YANDEX"; without a slash, npos + 1 wraps to 0 and the
    // whole text is kept.
    std::string storeFolder = dirSrcPath.substr(dirSrcPath.rfind('/') + 1);
    for (const std::string& name : fileNames) {
        fs::path source = fs::path(dirSrcPath) / name;
        fs::path left = fs::path(dirDstPath) / name;
        if (Exists(source) || !Exists(left) || (isOtherStoresCopy && isOtherStoresCopy(left, name))) {
            continue;
        }
        // A name may contain sub-folders, and rename creates none.
        fs::create_directories(source.parent_path());
        fs::rename(left, source);
        log.Info("file '" + name + "' was moved into '" + storeFolder + "' folder.");
    }
}

void CheckRule::CheckBeforeBuild(const std::string& dirSrcPath, IContentLog& log) const {
    for (const std::string& name : fileNames) {
        if (Exists(fs::path(dirSrcPath) / name)) {
            continue;
        }
        if (stopIfNotExist) {
            throw StoreContentError("You miss '" + name + "' it necceserily!");
        }
        log.Warning("Are you miss '" + name + "'? Please put it into '" + dirSrcPath + "'");
    }
}
