/*
 * Loads the app's configuration while the provider is being constructed, so a constructed provider
 * always holds a parsed document. The resource path doubles as the source name in error messages.
 */
#include "app/core/AppConfigProvider.h"

#include "app/core/AppConfigReader.h"
#include "app/core/AppStatic.h"
#include "platform/engine/serialize/LoadError.h"
#include "platform/engine/services/Resources.h"

namespace {

::AppConfig Load(const Resources& resources) {
    std::string path = AppConfigProvider::ResourcePath();
    std::optional<std::string> text = resources.LoadText(path);
    // Only a missing resource stops here; an empty one goes on to the parser.
    if (!text) {
        throw LoadError(path + ": the app configuration is missing from the resource folder");
    }
    return AppConfigReader::Parse(*text, path);
}

}  // namespace

std::string AppConfigProvider::ResourcePath() { return std::string("AppConfig/") + AppStatic::UniqueAppId; }

AppConfigProvider::AppConfigProvider(const Resources& resources) : _appConfig(Load(resources)) {}
