#pragma once

// A whole-number pair: a picture's width and height in pixels, a grid position.
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int xValue, int yValue) : x(xValue), y(yValue) {}

    constexpr bool operator==(const Vector2Int&) const = default;
};
