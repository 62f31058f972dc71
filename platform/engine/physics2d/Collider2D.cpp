/*
 * Shared geometry for the outline shapes: ToWorld adds the offset and applies the object's
 * transform to each corner, then PolygonContains checks the world point against the result.
 */
#include "platform/engine/physics2d/Collider2D.h"

#include <cmath>
#include <cstddef>

#include "platform/engine/core/Transform.h"

namespace {

constexpr float EDGE_TOLERANCE = 1e-5f;

// Distance-free test that `point` lies on segment a-b, within a small tolerance for float rounding.
bool OnSegment(Vector2 a, Vector2 b, Vector2 point) {
    float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
    float length = Vector2::Distance(a, b);
    // The cross product is the distance from the line times the segment's length, so the tolerance
    // grows with longer edges.
    if (std::fabs(cross) > EDGE_TOLERANCE * (length > 1.0f ? length : 1.0f)) {
        return false;
    }
    // Grows from 0 at a to length squared at b: for a length of 5, from 0 to 25.
    float dot = (point.x - a.x) * (b.x - a.x) + (point.y - a.y) * (b.y - a.y);
    return dot >= -EDGE_TOLERANCE && dot <= length * length + EDGE_TOLERANCE;
}

}  // namespace

std::vector<Vector2> Collider2D::ToWorld(const std::vector<Vector2>& localPoints) const {
    std::vector<Vector2> world;
    world.reserve(localPoints.size());
    const Transform& transform = GetTransform();
    for (Vector2 local : localPoints) {
        world.push_back(transform.TransformPoint(Vector3(local + _offset)).XY());
    }
    return world;
}

bool Collider2D::PolygonContains(const std::vector<Vector2>& outline, Vector2 point) {
    std::size_t count = outline.size();
    if (count < 3) {
        return false;
    }
    bool inside = false;
    for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
        Vector2 a = outline[i];
        Vector2 b = outline[j];
        // Edges are settled first, as the crossing count could go either way on them.
        if (OnSegment(a, b, point)) {
            return true;
        }
        // A corner level with the point counts as below it, so two edges climbing through that
        // corner flip the answer once, not twice. Level edges never pass, which keeps the division
        // below from being by zero.
        if ((a.y > point.y) != (b.y > point.y)) {
            float crossingX = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (point.x < crossingX) {
                inside = !inside;
            }
        }
    }
    return inside;
}
