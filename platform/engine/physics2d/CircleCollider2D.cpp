/*
 * Tests the point in world space by squared distance, which needs no square root; the rim itself
 * counts as a hit.
 */
#include "platform/engine/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Transform.h"

bool CircleCollider2D::OverlapPoint(Vector2 worldPoint) const {
    const Transform& transform = GetTransform();
    Vector2 centre = transform.TransformPoint(Vector3(Offset())).XY();
    Vector3 scale = transform.LossyScale();
    // A radius of 0.5 under scale (2, -3) becomes 1.5.
    float radius = std::fabs(_radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    Vector2 delta = worldPoint - centre;
    return delta.x * delta.x + delta.y * delta.y <= radius * radius;
}
