#pragma once
#include <optional>

#include "platform/engine/core/Color.h"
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
    // The pixels Draw left, rows top to bottom; nothing when they cannot be read.
    virtual std::optional<RgbaImage> ReadPixels() = 0;
    virtual void Present() = 0;
};
