#pragma once
#include <string_view>

class SceneObject;

class SceneObjectXts final {
public:
    // Looks the layer up by name; an unknown name is logged and changes nothing.
    static void SetLayerRecursively(SceneObject& object, std::string_view layerName);
    // The object, then each child in order, depth first.
    static void SetLayerRecursively(SceneObject& object, int layerId);
};
