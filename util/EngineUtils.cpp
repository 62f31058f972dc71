/*
 * Measures a scene object by walking its subtree depth first and growing one box in place over the
 * renderers it finds.
 */
#include "util/EngineUtils.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Renderer.h"

namespace {

void GrowOverDescendants(const SceneObject& object, Bounds& bounds) {
    for (const auto& child : object.Children()) {
        if (const Renderer* renderer = child->GetComponent<Renderer>()) {
            bounds.Encapsulate(renderer->GetBounds());
        }
        GrowOverDescendants(*child, bounds);
    }
}

}  // namespace

Bounds EngineUtils::GetBoundsOfObjectWithItsChildren(const SceneObject& object) {
    const Renderer* own = object.GetComponent<Renderer>();
    // Without a renderer of its own the object still contributes a zero-size box, so its position
    // is part of the result.
    Bounds bounds = own != nullptr ? own->GetBounds() : Bounds(object.GetTransform().Position(), Vector3{});
    GrowOverDescendants(object, bounds);
    return bounds;
}
