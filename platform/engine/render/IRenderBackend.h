#pragma once
#include <optional>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Rect.h"
#include "platform/engine/render/DamageRegion.h"
#include "platform/engine/render/RgbaImage.h"

class DrawList;

// Where a frame's draw list ends up: a window, or an offscreen picture in headless runs.
class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;

    // The drawing area in pixels (more than the window's size in points on high-DPI screens).
    virtual int OutputWidth() const = 0;
    virtual int OutputHeight() const = 0;
    // Clears to `background` and draws the list; nothing is shown until Present.
    virtual void Draw(const DrawList& list, const Color& background) = 0;
    // Draws the list only where `damage` (screen pixels, origin bottom-left) changed since the last
    // frame, keeping the rest; a backend that cannot keep a frame draws it whole.
    virtual void DrawDamaged(const DrawList& list, const Color& background, const DamageRegion& damage) {
        static_cast<void>(damage);
        Draw(list, background);
    }
    // Whether pixels are made only when read (so pictures need decoding only then).
    virtual bool DrawsWhenRead() const { return false; }
    // True once after what was shown was lost (the window uncovered or resized), so the next frame
    // is drawn whole even when nothing in it changed.
    virtual bool TakeInvalidated() { return false; }
    // The pixels Draw left, rows top to bottom; nothing when they cannot be read.
    virtual std::optional<RgbaImage> ReadPixels() = 0;
    virtual void Present() = 0;
};
