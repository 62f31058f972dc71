/*
 * Three floats with arithmetic axis by axis, serving for points and for scales alike. A Vector2
 * widens to it without a cast, taking z as 0, and XY drops z on the way back.
 */
#pragma once
#include <cmath>

#include "platform/engine/core/Vector2.h"

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue = 0.0f) : x(xValue), y(yValue), z(zValue) {}
    constexpr Vector3(Vector2 xy) : x(xy.x), y(xy.y) {}  // NOLINT: widening like the engine's own vectors

    constexpr Vector3 operator+(const Vector3& other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vector3 operator-(const Vector3& other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr bool operator==(const Vector3&) const = default;
    Vector3& operator+=(const Vector3& other) { return *this = *this + other; }
    Vector3& operator-=(const Vector3& other) { return *this = *this - other; }

    constexpr Vector2 XY() const { return {x, y}; }
    // A product per axis, not a dot or cross product: (2, 3, 1) and (4, 0.5, 1) give (8, 1.5, 1).
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Counts z too, so points that differ only in depth are apart; take XY() first for a distance
    // in the plane.
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
};
