/*
 * Stores a box by its middle and half size and derives the corners on demand. Growing it goes
 * through those corners and back, with SetMinMax rebuilding both fields together.
 */
#pragma once
#include <algorithm>

#include "platform/engine/core/Vector3.h"

// Axis-aligned box given by centre and extents (half sizes).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 centre, Vector3 size) : center(centre), extents(size * 0.5f) {}

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }

    // Expects min <= max on each axis: 2 and 10 give extents 4 and center 6. Swapped corners are
    // not reordered; they leave negative extents, and Contains then rejects every point.
    void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    void Encapsulate(const Vector3& point) {
        Vector3 min = Min();
        Vector3 max = Max();
        SetMinMax({std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z)},
                  {std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z)});
    }

    void Encapsulate(const Bounds& other) {
        Encapsulate(other.Min());
        Encapsulate(other.Max());
    }

    constexpr bool Contains(const Vector3& point) const {
        Vector3 min = Min();
        Vector3 max = Max();
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
               point.z <= max.z;
    }
};
