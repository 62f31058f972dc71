#pragma once
#include <memory>

#include "composition/LaunchOptions.h"
#include "platform/engine/core/IFrameListener.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/ScreenCapture.h"
#include "platform/engine/render/ScreenDrawables.h"
#include "platform/engine/serialize/AssetLoaders.h"

class DiContainer;
class IRenderBackend;
class InputLogger;
class RenderSystem;
class Resources;
class SdlEventPump;
class SdlWindowBackend;
class TextureLoader;
class World;

// What the player sees and touches in one run: the window (or the offscreen backend), the screen,
// input, drawing, pictures and screenshots.
class GameDisplay final : private IFrameListener {
public:
    static constexpr double FOCUSED_FRAME_SECONDS = 1.0 / 60.0;
    static constexpr double UNFOCUSED_FRAME_SECONDS = 1.0 / 10.0;
    // A simulated notch takes this share of the window's longer side: at the top of a portrait
    // window, at the left edge of a landscape one (a phone held sideways); the bottom inset this
    // share of the height.
    static constexpr float SAFE_AREA_NOTCH = 0.05f;
    static constexpr float SAFE_AREA_BOTTOM = 0.03f;
    static constexpr const char* WINDOW_ICON = "Icons/AppIcon_128";

    GameDisplay(const LaunchOptions& options, const Resources& resources);
    GameDisplay(const GameDisplay&) = delete;
    GameDisplay& operator=(const GameDisplay&) = delete;
    ~GameDisplay() override;

    // Joins the world's frame: input poll first, drawing at render.
    void Attach(World& world);
    void Detach(World& world);
    void Bind(DiContainer& container);

    bool IsWindowed() const { return _window != nullptr; }
    // How long a frame should take at least; an unfocused window is throttled.
    double FrameSeconds() const;
    Screen& GetScreen() { return _screen; }
    Input& GetInput() { return _input; }
    ScreenCapture& Capture() { return _capture; }
    TextureLoader& Textures() { return *_textures; }
    const AssetLoaders& Assets() const { return _assets; }
    RenderSystem& Renderer() { return *_renderSystem; }
    IRenderBackend& Backend() { return *_backend; }

private:
    void OnFramePhase(FramePhase phase) override;
    void ApplySafeArea();

    LaunchOptions _options;
    Screen _screen;
    Input _input;
    ScreenDrawables _drawables;
    ScreenCapture _capture;
    AssetLoaders _assets;
    std::unique_ptr<TextureLoader> _textures;
    std::unique_ptr<IRenderBackend> _backend;
    SdlWindowBackend* _window = nullptr;  // _backend when windowed
    std::unique_ptr<RenderSystem> _renderSystem;
    std::unique_ptr<SdlEventPump> _pump;
    std::unique_ptr<InputLogger> _inputLogger;
    World* _world = nullptr;
};
