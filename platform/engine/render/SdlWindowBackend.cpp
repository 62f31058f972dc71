/*
 * Shows frames in an SDL window and turns window events into calls on World and Screen. Open makes
 * the window with an accelerated renderer or, failing that, a software one that draws into the
 * window's surface. That surface can be replaced when the window changes, so in software mode it
 * is fetched again before drawing. Draw and DrawDamaged note the drawn rectangles in `_shown`, and
 * a software Present sends just those to the screen. Events that spoil the picture set
 * `_invalidated`, which marks that the frame has to be drawn again.
 */
#include "platform/engine/render/SdlWindowBackend.h"

#include <cstdint>
#include <memory>
#include <string>

#include <SDL2/SDL.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/RendererChoice.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/SdlDrawer.h"

// Gives null, with a warning logged, when any step but the icon fails. The backend is created only
// after the video subsystem has started, so its destructor's SDL_QuitSubSystem matches a
// successful start, and an early return releases whatever was made so far.
std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Open(const Settings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("No window could be opened: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlWindowBackend> backend(new SdlWindowBackend());
    // With high DPI allowed, the output can have more pixels than the window has units, so the two
    // sizes must not be mixed.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    backend->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                        settings.height, flags);
    if (backend->_window == nullptr) {
        Log::Warning(std::string("No window could be opened: ") + SDL_GetError());
        return nullptr;
    }
    backend->SetIcon(settings.icon);
    if (!backend->OpenRenderer(settings)) {
        Log::Warning(std::string("The window has no renderer: ") + SDL_GetError());
        return nullptr;
    }
    return backend;
}

// Tries the accelerated renderer first unless the settings or RendererChoice rule it out, then the
// software one. False means neither could be made.
bool SdlWindowBackend::OpenRenderer(const Settings& settings) {
    if (!settings.softwareRenderer && RendererChoice::MayHaveGpu()) {
        Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
        if (settings.vsync) {
            rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
        }
        _renderer = SDL_CreateRenderer(_window, -1, rendererFlags);
        // An accelerated renderer may itself run on the processor. It is destroyed before the
        // software one is made, since a window has one renderer at a time.
        if (_renderer != nullptr && RendererChoice::IsSoftwareRasteriser(_renderer)) {
            Log::Info("The accelerated renderer is a software rasteriser; using the software renderer");
            SDL_DestroyRenderer(_renderer);
            _renderer = nullptr;
        }
        // Recorded for the accelerated renderer only; the software one is created without vsync.
        _vsync = _renderer != nullptr && settings.vsync;
    }
    if (_renderer == nullptr) {
        // The window's pixels live in its own memory (shared with the X server), not in an OpenGL
        // texture SDL would otherwise put behind it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // The hint has to be set by now, because the software renderer asks for the window's
        // surface and SDL reads the hint when it makes that.
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        _software = _renderer != nullptr;
    }
    if (_renderer == nullptr) {
        return false;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _drawer = std::make_unique<SdlDrawer>(_renderer);
    // The drawer starts without a target and so would draw everything through SDL; handing it the
    // surface turns on direct blits and partial redraws.
    if (_software) {
        RefreshTarget();
    }
    return true;
}

// Fetches the window's surface again and passes it to the drawer, whose old pointer may no longer
// be valid after a resize. Answers whether it changed since the last call, so a change is reported
// once and the caller that sees it must act on it.
bool SdlWindowBackend::RefreshTarget() {
    SDL_Surface* surface = SDL_GetWindowSurface(_window);
    // The size is compared as well as the pointer, since a new surface may be given the address of
    // the old one.
    bool changed = surface != _surface || (surface != nullptr && (surface->w != _surfaceWidth || surface->h != _surfaceHeight));
    _surface = surface;
    _surfaceWidth = surface != nullptr ? surface->w : 0;
    _surfaceHeight = surface != nullptr ? surface->h : 0;
    _drawer->SetTarget(surface);
    return changed;
}

void SdlWindowBackend::SetIcon(const RgbaImage& icon) {
    // SDL would read past a buffer that is too short; a 32x32 icon needs 4096 bytes. Without a
    // usable icon the window keeps its default one.
    if (icon.IsEmpty() || icon.pixels.size() < static_cast<std::size_t>(icon.width) * icon.height * 4) {
        return;
    }
    // The surface only borrows the pixels; SDL copies them into the window's icon.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.pixels.data()), icon.width, icon.height, 32,
                                           icon.width * 4, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (surface == nullptr) {
        Log::Warning(std::string("The window icon could not be set: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(_window, surface.get());
}

// The order matters: the drawer destroys its textures while their renderer exists, and the
// renderer goes before its window. The null checks cover an Open that stopped halfway.
SdlWindowBackend::~SdlWindowBackend() {
    _drawer.reset();
    if (_renderer != nullptr) {
        SDL_DestroyRenderer(_renderer);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlWindowBackend::OutputWidth() const { return _drawer->OutputWidth(); }

int SdlWindowBackend::OutputHeight() const { return _drawer->OutputHeight(); }

// In window units, not pixels; UpdateScreen compares it with OutputWidth to find the pixel
// density.
int SdlWindowBackend::WindowWidth() const {
    int width = 0;
    SDL_GetWindowSize(_window, &width, nullptr);
    return width;
}

int SdlWindowBackend::WindowHeight() const {
    int height = 0;
    SDL_GetWindowSize(_window, nullptr, &height);
    return height;
}

void SdlWindowBackend::Draw(const DrawList& list, const Color& background) {
    // Whether the surface changed does not matter here, as the whole frame is drawn anyway.
    if (_software) {
        RefreshTarget();
    }
    _shown.push_back(_drawer->Draw(list, background));
}

void SdlWindowBackend::DrawDamaged(const DrawList& list, const Color& background, const DamageRegion& damage) {
    // A partial redraw relies on the last frame still being in the surface. A surface that has
    // just changed does not offer that, nor does an accelerated renderer after presenting, so both
    // get the whole frame.
    if (!_software || RefreshTarget()) {
        _shown.push_back(_drawer->Draw(list, background));
        return;
    }
    _drawer->DrawDamaged(list, background, damage, _shown);
}

std::optional<RgbaImage> SdlWindowBackend::ReadPixels() { return _drawer->ReadPixels(); }

void SdlWindowBackend::Present() {
    if (!_software) {
        SDL_RenderPresent(_renderer);
        return;
    }
    // Only what was drawn goes to the screen.
    if (!_shown.empty()) {
        SDL_UpdateWindowSurfaceRects(_window, _shown.data(), static_cast<int>(_shown.size()));
    }
    // Rectangles add up over several draws until they are shown; emptying the list keeps the next
    // Present from sending them again.
    _shown.clear();
}

// Brings Screen in line with the window's present size and density. A changed surface seen here is
// noted in `_invalidated`, because the next RefreshTarget will no longer report it.
void SdlWindowBackend::UpdateScreen(Screen& screen) {
    if (_software && RefreshTarget()) {
        _invalidated = true;
    }
    screen.SetSize(OutputWidth(), OutputHeight());
    float dpi = 0.0f;
    int display = SDL_GetWindowDisplayIndex(_window);
    // When SDL does not know the display's density, Screen keeps the one it had.
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) {
        // The density is scaled to output pixels: a window 800 units wide with 1600 pixels on a
        // 110 dpi display gives 220. A width of 0 would divide by zero, so it counts as 1.
        float pixelsPerPoint = WindowWidth() > 0 ? static_cast<float>(OutputWidth()) / static_cast<float>(WindowWidth()) : 1.0f;
        screen.SetDpi(dpi * pixelsPerPoint);
    }
}

// `fullscreen` holds the state before the switch, so below it means the window is going back to
// windowed.
void SdlWindowBackend::ToggleFullscreen(Screen& screen) {
    bool fullscreen = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!fullscreen) {
        // The size must be noted before the switch, while the window still has it.
        SDL_GetWindowSize(_window, &_windowedWidth, &_windowedHeight);
    }
    if (SDL_SetWindowFullscreen(_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warning(std::string("The window could not change to or from fullscreen: ") + SDL_GetError());
        return;
    }
    // Not every desktop gives the window its old size back (none does without a window manager).
    if (fullscreen && _windowedWidth > 0 && _windowedHeight > 0) {
        SDL_SetWindowSize(_window, _windowedWidth, _windowedHeight);
    }
    UpdateScreen(screen);
    Log::Info(std::string("Window - ") + (fullscreen ? "windowed" : "fullscreen"));
}

bool SdlWindowBackend::IsFullscreenToggle(const SDL_Event& event) {
    // Repeats are ignored so that holding the key down switches once instead of flickering back
    // and forth.
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) {
        return false;
    }
    SDL_Keycode key = event.key.keysym.sym;
    bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    return key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER));
}

// Tells the world of a change only. A desktop that sends both minimised and hidden for one action
// thus causes a single pause.
void SdlWindowBackend::SetMinimized(bool minimized, World& world) {
    if (minimized == _minimized) {
        return;
    }
    _minimized = minimized;
    world.SendApplicationPause(minimized);
}

// True means the event was dealt with here; false leaves it to the caller. Key and window events
// count only when they carry this window's id.
bool SdlWindowBackend::HandleEvent(const SDL_Event& event, World& world, Screen& screen) {
    if (event.type == SDL_QUIT) {
        world.RequestQuit();
        return true;
    }
    if (IsFullscreenToggle(event) && event.key.windowID == SDL_GetWindowID(_window)) {
        ToggleFullscreen(screen);
        return true;
    }
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(_window)) {
        return false;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // The flag filters repeated focus events, so the world hears of gains and losses in
            // turn.
            if (!_hasFocus) {
                _hasFocus = true;
                world.SendApplicationFocus(true);
            }
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (_hasFocus) {
                _hasFocus = false;
                world.SendApplicationFocus(false);
            }
            return true;
        // SDL sends this for every change of size, also those made by the program, and RESIZED
        // only for outside ones, so the new size is logged here alone.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            _invalidated = true;
            UpdateScreen(screen);
            Log::Info("Window - " + std::to_string(screen.Width()) + "x" + std::to_string(screen.Height()) + " pixels");
            return true;
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            // Another display may have another density even at the same window size, so Screen is
            // updated here too.
            _invalidated = true;
            UpdateScreen(screen);
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
            _invalidated = true;  // the frame is drawn again even when nothing in it changed
            return true;
        case SDL_WINDOWEVENT_CLOSE: world.RequestQuit(); return true;
        // Minimised, or hidden by a desktop without a window manager to minimise it: the game
        // goes to the background until the window shows again.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: SetMinimized(true, world); return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        // A window can come back maximised straight away, so this ends the pause as well.
        case SDL_WINDOWEVENT_MAXIMIZED:
            _invalidated = true;
            SetMinimized(false, world);
            return true;
        default: return false;
    }
}
