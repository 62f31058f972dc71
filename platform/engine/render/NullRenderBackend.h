#pragma once
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <SDL2/SDL_rect.h>

#include "platform/engine/render/DrawList.h"

#include "platform/engine/render/IRenderBackend.h"

struct SDL_Surface;
struct SDL_Renderer;
class SdlDrawer;

// No window: SDL's software renderer into an offscreen surface, so headless runs draw the same
// pixels as a window on the software renderer and can save screenshots. Frames are only kept
// until something reads the pixels, and drawn then: a run nobody looks at rasterises nothing.
class NullRenderBackend final : public IRenderBackend {
public:
    NullRenderBackend(int width, int height);
    NullRenderBackend(const NullRenderBackend&) = delete;
    NullRenderBackend& operator=(const NullRenderBackend&) = delete;
    ~NullRenderBackend() override;

    // False when the surface could not be made (logged); the backend then draws nothing.
    bool IsReady() const { return _drawer != nullptr; }
    // A new surface of the given size; the uploaded textures are made again on use.
    void Resize(int width, int height);

    int OutputWidth() const override;
    int OutputHeight() const override;
    void Draw(const DrawList& list, const Color& background) override;
    void DrawDamaged(const DrawList& list, const Color& background, const DamageRegion& damage) override;
    std::optional<RgbaImage> ReadPixels() override;
    bool DrawsWhenRead() const override { return true; }
    bool TakeInvalidated() override { return std::exchange(_invalidated, false); }
    // Whether a frame waits to be drawn (nothing has read it yet).
    bool HasUndrawnFrame() const { return _undrawn; }
    void Present() override {}

private:
    void Release();
    void Keep(const DrawList& list, const Color& background);
    void DrawKept();

    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlDrawer> _drawer;
    DrawList _kept;  // the latest frame, not drawn yet
    Color _keptBackground;
    std::optional<DamageRegion> _keptDamage;  // what changed since the drawn frame; none: all of it
    std::vector<SDL_Rect> _drawn;
    bool _undrawn = false;
    bool _invalidated = true;  // a new surface holds no frame
};
