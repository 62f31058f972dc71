/*
 * Finds the loader registered for an asset kind and runs it.
 */
#include "platform/engine/serialize/AssetLoaders.h"

#include "platform/engine/serialize/LoadError.h"

std::shared_ptr<const void> AssetLoaders::Load(std::string_view kind, std::type_index type, const std::string& path) const {
    auto found = _loaders.find(kind);
    // The result is an untyped pointer, so a mismatched type is refused here.
    if (found == _loaders.end() || found->second.type != type) {
        throw LoadError("no loader for assets of kind '" + std::string(kind) + "'");
    }
    return found->second.load(path);
}
