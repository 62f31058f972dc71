/*
 * Sets up what one run shows and reads: a window when one is wanted and opens, otherwise an
 * offscreen backend behind the same interface. The constructor settles the backend and screen
 * size, Attach creates the input pump and render system and joins them to a world's frame, and
 * Bind offers the parts to the container. Attach has to come before Bind, Renderer and Detach,
 * because the render system does not exist until then.
 */
#include "composition/GameDisplay.h"

#include "generated/BuildInfo.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/InputLogger.h"
#include "platform/engine/input/SdlEventPump.h"
#include "platform/engine/render/NullRenderBackend.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/SdlWindowBackend.h"
#include "platform/engine/render/TextureLoader.h"

GameDisplay::GameDisplay(const LaunchOptions& options, const Resources& resources)
    : _options(options), _textures(std::make_unique<TextureLoader>(resources)) {
    TextureLoader* textures = _textures.get();
    // The lambda holds a plain pointer into _textures, so this loader works only while the display
    // is alive.
    _assets.Register<Sprite>([textures](const std::string& path) { return textures->LoadSprite(path); });
    if (!options.headless) {
        SdlWindowBackend::Settings settings;
        settings.width = options.windowWidth;
        settings.height = options.windowHeight;
        settings.fullscreen = options.fullscreen;
        settings.softwareRenderer = options.softwareRenderer;
        settings.title = std::string(BuildInfo::PRODUCT_NAME);
        if (std::shared_ptr<const Texture> icon = _textures->LoadTexture(WINDOW_ICON)) {
            settings.icon = *icon->Image();
        }
        std::unique_ptr<SdlWindowBackend> window = SdlWindowBackend::Open(settings);
        if (window != nullptr) {
            // Taken before the move and still valid after it, since moving a unique_ptr leaves the
            // window object where it is.
            _window = window.get();
            _window->UpdateScreen(_screen);
            _backend = std::move(window);
        } else {
            Log::Warning("No display could be opened; running headless");
        }
    }
    // Reached in a headless run and also when the window failed to open, so Attach can rely on
    // _backend being set.
    if (_backend == nullptr) {
        _screen.SetSize(options.windowWidth, options.windowHeight);
        _backend = std::make_unique<NullRenderBackend>(options.windowWidth, options.windowHeight);
    }
    ApplySafeArea();
}

GameDisplay::~GameDisplay() {
    // A world still attached here must be alive; one that is destroyed earlier needs Detach first,
    // which clears _world.
    if (_world != nullptr) {
        Detach(*_world);
    }
}

void GameDisplay::ApplySafeArea() {
    if (!_options.safeArea) {
        _screen.ClearSafeArea();
        return;
    }
    float width = static_cast<float>(_screen.Width());
    float height = static_cast<float>(_screen.Height());
    // With 540x960 the bottom inset is 28.8 and the notch 48, leaving 540 by 883.2 from y 28.8.
    // With 960x540 the notch comes off the left: 912 by 523.8 from x 48, y 16.2. A square window
    // takes the portrait path.
    float bottom = height * SAFE_AREA_BOTTOM;
    if (width > height) {
        float notch = width * SAFE_AREA_NOTCH;
        _screen.SetSafeArea(Rect(notch, bottom, width - notch, height - bottom));
        return;
    }
    _screen.SetSafeArea(Rect(0.0f, bottom, width, height - bottom - height * SAFE_AREA_NOTCH));
}

void GameDisplay::Attach(World& world) {
    _world = &world;
    _pump = std::make_unique<SdlEventPump>(world, _input, _screen, _window);
    _renderSystem = std::make_unique<RenderSystem>(world, _screen, _drawables, *_backend, _capture);
    if (_window != nullptr) {
        _renderSystem->SetPictureDecoder(&_textures->Decoder());  // headless frames decode when read
    }
    _renderSystem->SetPictureCache(_textures.get(), TextureLoader::DECODED_BUDGET_BYTES);
    world.AddFrameListener(*_pump);
    if (_options.logInput) {
        _inputLogger = std::make_unique<InputLogger>(_input);
        world.AddFrameListener(*_inputLogger);
    }
    world.AddFrameListener(*this);
    world.AddFrameListener(*_renderSystem);
    world.Scenes().AddPreparer(*_renderSystem);
}

// Takes the listeners out in the reverse of Attach's order. The pump and render system objects
// themselves stay alive.
void GameDisplay::Detach(World& world) {
    world.Scenes().RemovePreparer(*_renderSystem);
    world.RemoveFrameListener(*_renderSystem);
    world.RemoveFrameListener(*this);
    if (_inputLogger != nullptr) {
        world.RemoveFrameListener(*_inputLogger);
    }
    world.RemoveFrameListener(*_pump);
    _world = nullptr;
}

void GameDisplay::Bind(DiContainer& container) {
    container.Bind<Screen>().AsSelf().FromInstance(_screen);
    container.Bind<Input>().AsSelf().FromInstance(_input);
    container.Bind<ScreenDrawables>().AsSelf().FromInstance(_drawables);
    container.Bind<ScreenCapture>().AsSelf().FromInstance(_capture);
    container.Bind<TextureLoader>().AsSelf().FromInstance(*_textures);
    container.Bind<RenderSystem>().AsSelf().FromInstance(*_renderSystem);
}

double GameDisplay::FrameSeconds() const {
    // Without a window there is no focus to lose, so an offscreen run is not throttled.
    bool inBackground = _window != nullptr && (!_window->HasFocus() || _window->IsMinimized());
    return inBackground ? UNFOCUSED_FRAME_SECONDS : FOCUSED_FRAME_SECONDS;
}

void GameDisplay::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::InputPoll) {
        // The window may have been resized; the safe area follows the screen.
        ApplySafeArea();
    }
    // The equality picks out one frame number; a run that ends before it requests no picture.
    if (phase == FramePhase::UiDispatch && !_options.screenshot.empty() && _world != nullptr &&
        _world->GetTime().FrameCount() == _options.screenshotFrame) {
        _capture.CaptureScreenshot(_options.screenshot);
    }
}
