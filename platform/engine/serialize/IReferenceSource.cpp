/*
 * The default for sources that offer no assets: each kind is refused with a LoadError, which
 * JsonFieldReader reports under the field's name.
 */
#include "platform/engine/serialize/IReferenceSource.h"

#include "platform/engine/serialize/LoadError.h"

std::shared_ptr<const void> IReferenceSource::ResolveAsset(const nlohmann::json& value, std::string_view kind,
                                                           std::type_index type) {
    (void)value;
    (void)type;
    throw LoadError("assets of kind '" + std::string(kind) + "' cannot be given here");
}
