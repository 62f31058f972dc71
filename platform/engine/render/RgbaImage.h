#pragma once
#include <cstdint>
#include <vector>

// Pixels in memory: rows top to bottom, four bytes per pixel (R, G, B, A), not premultiplied.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
};
