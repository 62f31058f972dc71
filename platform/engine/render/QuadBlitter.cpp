/*
 * Draws an upright quad into a 32-bit surface in software. Draw turns the float edges into a pixel
 * range cut to the clip and the surface, then either fills it with the tint or looks up a texel
 * per pixel, and passes the colours to Blend, which packs them in the surface's own channel order.
 * The texel columns are worked out once per quad into a member vector, so one blitter must not
 * draw from two threads at once.
 */
#include "platform/engine/render/QuadBlitter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// a * b / 255, rounded.
inline std::uint32_t Mul(std::uint32_t a, std::uint32_t b) {
    // Adding 128 rounds, and adding t >> 8 turns the division by 256 into one by 255: 255 * 255
    // gives t = 65153, plus 254 is 65407, and 65407 >> 8 is 255.
    std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

std::uint32_t Channel(float value) { return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

// The first pixel whose centre is at or past `edge`.
int FirstCovered(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

struct Layout {
    int rShift, gShift, bShift, aShift;
    bool hasAlpha;
};

inline void Blend(std::uint32_t& pixel, const Layout& layout, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                  std::uint32_t a) {
    if (a == 0) {
        return;
    }
    if (a < 255) {
        // The two weights add up to 255, so a blended channel cannot pass 255 and spill into its
        // neighbour's bits when it is packed below.
        std::uint32_t keep = 255 - a;
        std::uint32_t d = pixel;
        r = Mul(r, a) + Mul((d >> layout.rShift) & 0xFF, keep);
        g = Mul(g, a) + Mul((d >> layout.gShift) & 0xFF, keep);
        b = Mul(b, a) + Mul((d >> layout.bShift) & 0xFF, keep);
        // Alpha is replaced last because the three lines above still need the source's own value.
        a = layout.hasAlpha ? a + Mul((d >> layout.aShift) & 0xFF, keep) : 255;
    }
    std::uint32_t out = (r << layout.rShift) | (g << layout.gShift) | (b << layout.bShift);
    if (layout.hasAlpha) {
        out |= a << layout.aShift;
    }
    pixel = out;
}

}  // namespace

bool QuadBlitter::CanDrawInto(const SDL_Surface* surface) {
    return surface != nullptr && surface->format != nullptr && surface->format->BytesPerPixel == 4 && surface->pixels != nullptr;
}

void QuadBlitter::Draw(SDL_Surface& target, const Quad& quad, const SDL_Rect& clip) {
    // Right and bottom edges follow the same rule but are exclusive, so quads sharing an edge
    // neither overlap nor leave a gap: an edge at 4.5 ends one quad after pixel 3 and starts the
    // next at pixel 4.
    int x0 = std::max({FirstCovered(quad.left), clip.x, 0});
    int x1 = std::min({FirstCovered(quad.right), clip.x + clip.w, target.w});
    int y0 = std::max({FirstCovered(quad.top), clip.y, 0});
    int y1 = std::min({FirstCovered(quad.bottom), clip.y + clip.h, target.h});
    if (x0 >= x1 || y0 >= y1 || quad.right <= quad.left || quad.bottom <= quad.top) {
        return;
    }
    const SDL_PixelFormat& format = *target.format;
    Layout layout{format.Rshift, format.Gshift, format.Bshift, format.Ashift, format.Amask != 0};
    std::uint32_t tr = Channel(quad.tint.r), tg = Channel(quad.tint.g), tb = Channel(quad.tint.b), ta = Channel(quad.tint.a);
    auto* base = static_cast<std::uint8_t*>(target.pixels);
    const RgbaImage* image = quad.image;
    if (image == nullptr) {
        for (int y = y0; y < y1; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * target.pitch);
            for (int x = x0; x < x1; ++x) {
                Blend(row[x], layout, tr, tg, tb, ta);
            }
        }
        return;
    }
    if (image->width <= 0 || image->height <= 0 ||
        image->pixels.size() < static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4) {
        return;
    }
    float uPerPixel = (quad.u1 - quad.u0) / (quad.right - quad.left);
    float vPerPixel = (quad.v1 - quad.v0) / (quad.bottom - quad.top);
    _columns.resize(static_cast<std::size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        // Measured from the quad's edge, not from x0, so the clip cannot shift it. With left 0,
        // right 4, u0 0 and u1 2 the step is 0.5, and x = 3 gives 1.75: texel 1, stored as byte
        // offset 4.
        float u = quad.u0 + (static_cast<float>(x) + 0.5f - quad.left) * uPerPixel;
        _columns[static_cast<std::size_t>(x - x0)] = std::clamp(static_cast<int>(std::floor(u)), 0, image->width - 1) * 4;
    }
    bool plainTint = tr == 255 && tg == 255 && tb == 255 && ta == 255;
    for (int y = y0; y < y1; ++y) {
        float v = quad.v0 + (static_cast<float>(y) + 0.5f - quad.top) * vPerPixel;
        int texelRow = std::clamp(static_cast<int>(std::floor(v)), 0, image->height - 1);
        const std::uint8_t* source = image->pixels.data() + static_cast<std::size_t>(texelRow) * image->width * 4;
        auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * target.pitch) + x0;
        const int* columns = _columns.data();
        for (int i = 0, n = x1 - x0; i < n; ++i) {
            const std::uint8_t* texel = source + columns[i];
            if (texel[3] == 0) {
                continue;
            }
            if (plainTint) {
                Blend(row[i], layout, texel[0], texel[1], texel[2], texel[3]);
            } else {
                Blend(row[i], layout, Mul(texel[0], tr), Mul(texel[1], tg), Mul(texel[2], tb), Mul(texel[3], ta));
            }
        }
    }
}
