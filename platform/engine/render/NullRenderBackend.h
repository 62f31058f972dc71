#pragma once
#include <memory>

#include "platform/engine/render/IRenderBackend.h"

struct SDL_Surface;
struct SDL_Renderer;
class SdlDrawer;

// No window: SDL's software renderer into an offscreen surface, so headless runs draw the same
// pixels as a window on the software renderer and can save screenshots.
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
    std::optional<RgbaImage> ReadPixels() override;
    void Present() override {}

private:
    void Release();

    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlDrawer> _drawer;
};
