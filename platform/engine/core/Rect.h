/*
 * A plain value rectangle of floats with helpers for its far edges, centre, size and a point test,
 * usable in constant expressions.
 */
#pragma once
#include "platform/engine/core/Vector2.h"

// An axis-aligned rectangle: x, y is its minimum corner (bottom-left in screen space).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float xValue, float yValue, float widthValue, float heightValue)
        : x(xValue), y(yValue), width(widthValue), height(heightValue) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Size() const { return {width, height}; }
    // The minimum edges are inside and the maximum edges are not: with x 0 and width 10, 0 counts
    // and 10 does not. A zero or negative size contains nothing.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
};
