#pragma once
#include <vector>

#include <SDL2/SDL.h>

#include "platform/engine/core/Color.h"
#include "platform/engine/render/RgbaImage.h"

// Upright quads drawn straight into a 32-bit software surface: the nearest texel at each pixel's
// centre, tinted, blended over what is there. A pixel's texel depends on the quad alone, never on
// the clip, so redrawing part of a frame gives exactly the pixels a whole redraw gives (SDL's
// scaled blits pick their texels anew for every clip).
class QuadBlitter final {
public:
    struct Quad {
        const RgbaImage* image = nullptr;  // null: a plain colour
        // Target pixels, y down; a pixel is covered when its centre lies inside.
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
        // Texels at the left, top, right and bottom edges (reversed for a flipped picture).
        float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
        Color tint = Color::White();
    };

    // Only 32-bit surfaces are drawn into.
    static bool CanDrawInto(const SDL_Surface* surface);
    // Draws the part of `quad` inside `clip` (target pixels).
    void Draw(SDL_Surface& target, const Quad& quad, const SDL_Rect& clip);

private:
    std::vector<int> _columns;  // texel column of each covered pixel column, reused across quads
};
