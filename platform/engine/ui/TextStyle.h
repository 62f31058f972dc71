#pragma once
#include <string>

#include "platform/engine/core/Color.h"

enum class TextHorizontalAlign { Left, Center, Right };

// What a text is laid out and drawn with; equal styles of equal texts give equal pictures.
struct TextStyle {
    int pixelSize = 14;
    int wrapWidth = 0;  // pixels; 0 or less: no wrapping
    float lineSpacing = 1.0f;
    TextHorizontalAlign align = TextHorizontalAlign::Left;
    Color color = Color::White();
};
