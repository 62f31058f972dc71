/*
 * Places a sprite's rectangle in the world from its size and pivot, and takes the bounding box
 * from those same four corners.
 */
#include "platform/engine/render/SpriteRenderer.h"

#include "platform/engine/core/Transform.h"

std::array<Vector3, 4> SpriteRenderer::WorldCorners() const {
    const Transform& transform = GetTransform();
    if (_sprite == nullptr) {
        Vector3 at = transform.Position();
        return {at, at, at, at};
    }
    Vector2 size = _sprite->WorldSize();
    // A 2 by 1 sprite with pivot (0.5, 0.5) spans -1 to 1 and -0.5 to 0.5, putting the pivot on
    // the object's origin.
    float left = -_sprite->Pivot().x * size.x;
    float bottom = -_sprite->Pivot().y * size.y;
    float right = left + size.x;
    float top = bottom + size.y;
    return {transform.TransformPoint({left, bottom, 0.0f}), transform.TransformPoint({right, bottom, 0.0f}),
            transform.TransformPoint({right, top, 0.0f}), transform.TransformPoint({left, top, 0.0f})};
}

Bounds SpriteRenderer::GetBounds() const {
    std::array<Vector3, 4> corners = WorldCorners();
    Bounds bounds(corners[0], Vector3());
    for (const Vector3& corner : corners) {
        bounds.Encapsulate(corner);
    }
    return bounds;
}
