/*
 * Builds the box's four corners in order around the local origin and leaves offset, transform and
 * hit test to Collider2D.
 */
#include "platform/engine/physics2d/BoxCollider2D.h"

#include <cmath>

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
    float halfX = std::fabs(_size.x) / 2.0f;
    float halfY = std::fabs(_size.y) / 2.0f;
    return PolygonContains(ToWorld({{-halfX, -halfY}, {halfX, -halfY}, {halfX, halfY}, {-halfX, halfY}}), worldPoint);
}
