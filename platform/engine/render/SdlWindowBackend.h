#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <SDL2/SDL_rect.h>

#include "platform/engine/render/IRenderBackend.h"
#include "platform/engine/render/RgbaImage.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;
class SdlDrawer;
class Screen;
class World;

// The game's window: resizable, high-DPI aware, with an SDL_Renderer: accelerated with vsync when
// there is a GPU, else SDL's software renderer drawing straight into the window's own surface
// (no OpenGL framebuffer behind it), where a frame can be redrawn and shown in part.
class SdlWindowBackend final : public IRenderBackend {
public:
    struct Settings {
        int width = 540;  // in points; high-DPI screens give more pixels
        int height = 960;
        bool fullscreen = false;
        bool softwareRenderer = false;  // the same pixels as the headless backend
        bool vsync = true;
        std::string title;
        RgbaImage icon;  // none when empty
    };

    // Null after logging a warning when no window can be opened (no display, say).
    static std::unique_ptr<SdlWindowBackend> Open(const Settings& settings);
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;
    ~SdlWindowBackend() override;

    int OutputWidth() const override;
    int OutputHeight() const override;
    int WindowWidth() const;  // in points, as mouse events are
    int WindowHeight() const;
    bool HasFocus() const { return _hasFocus; }
    bool IsMinimized() const { return _minimized; }
    bool HasVsync() const { return _vsync; }
    bool IsSoftware() const { return _software; }
    void Draw(const DrawList& list, const Color& background) override;
    void DrawDamaged(const DrawList& list, const Color& background, const DamageRegion& damage) override;
    bool TakeInvalidated() override { return std::exchange(_invalidated, false); }
    std::optional<RgbaImage> ReadPixels() override;
    void Present() override;

    // Focus, size, minimise and close events of this window, and the fullscreen keys (F11,
    // Alt+Enter); true when the event was one of them.
    bool HandleEvent(const SDL_Event& event, World& world, Screen& screen);
    // Screen size and dpi from the window as it is now.
    void UpdateScreen(Screen& screen);

private:
    SdlWindowBackend() = default;
    bool OpenRenderer(const Settings& settings);
    // The window surface as it is now; true when it is another than the last frame's.
    bool RefreshTarget();
    void SetIcon(const RgbaImage& icon);
    void ToggleFullscreen(Screen& screen);
    void SetMinimized(bool minimized, World& world);
    static bool IsFullscreenToggle(const SDL_Event& event);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlDrawer> _drawer;
    bool _hasFocus = true;
    bool _minimized = false;
    int _windowedWidth = 0;  // the size to go back to when leaving fullscreen
    int _windowedHeight = 0;
    bool _vsync = false;
    bool _software = false;
    bool _invalidated = true;
    SDL_Surface* _surface = nullptr;  // the window's, owned by SDL (software only)
    int _surfaceWidth = 0;
    int _surfaceHeight = 0;
    std::vector<SDL_Rect> _shown;  // drawn since the last present (software only)
};
