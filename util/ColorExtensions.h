/*
 * Copies a color with its alpha replaced and the source untouched.
 */
#pragma once
#include "platform/engine/core/Color.h"

class ColorExtensions final {
public:
    static constexpr Color WithAlpha(const Color& color, float alpha) { return {color.r, color.g, color.b, alpha}; }
};
