/*
 * Moves a whole subtree to one layer; the overload taking a name resolves it once and hands the
 * number to the recursive overload.
 */
#include "util/SceneObjectXts.h"

#include <string>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"

void SceneObjectXts::SetLayerRecursively(SceneObject& object, std::string_view layerName) {
    int layer = object.GetWorld().Layers().NameToLayer(layerName);
    // A negative number means the name is unknown, and the return comes before any object has been
    // changed.
    if (layer < 0) {
        Log::Error("SetLayerRecursively: no layer named '" + std::string(layerName) + "'");
        return;
    }
    SetLayerRecursively(object, layer);
}

void SceneObjectXts::SetLayerRecursively(SceneObject& object, int layerId) {
    object.SetLayer(layerId);
    for (const auto& child : object.Children()) {
        SetLayerRecursively(*child, layerId);
    }
}
