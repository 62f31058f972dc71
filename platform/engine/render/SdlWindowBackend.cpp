#include "platform/engine/render/SdlWindowBackend.h"

#include <cstdint>
#include <memory>
#include <string>

#include <SDL2/SDL.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/SdlDrawer.h"

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Open(const Settings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("No window could be opened: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlWindowBackend> backend(new SdlWindowBackend());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    backend->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.width, settings.height, flags);
    if (backend->_window == nullptr) {
        Log::Warning(std::string("No window could be opened: ") + SDL_GetError());
        return nullptr;
    }
    backend->SetIcon(settings.icon);
    if (!settings.softwareRenderer) {
        Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
        if (settings.vsync) {
            rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
        }
        backend->_renderer = SDL_CreateRenderer(backend->_window, -1, rendererFlags);
        backend->_vsync = backend->_renderer != nullptr && settings.vsync;
    }
    if (backend->_renderer == nullptr) {
        backend->_renderer = SDL_CreateRenderer(backend->_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (backend->_renderer == nullptr) {
        Log::Warning(std::string("The window has no renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(backend->_renderer, SDL_BLENDMODE_BLEND);
    backend->_drawer = std::make_unique<SdlDrawer>(backend->_renderer);
    return backend;
}

void SdlWindowBackend::SetIcon(const RgbaImage& icon) {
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

void SdlWindowBackend::Draw(const DrawList& list, const Color& background) { _drawer->Draw(list, background); }

std::optional<RgbaImage> SdlWindowBackend::ReadPixels() { return _drawer->ReadPixels(); }

void SdlWindowBackend::Present() { SDL_RenderPresent(_renderer); }

void SdlWindowBackend::UpdateScreen(Screen& screen) const {
    screen.SetSize(OutputWidth(), OutputHeight());
    float dpi = 0.0f;
    int display = SDL_GetWindowDisplayIndex(_window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) {
        float pixelsPerPoint = WindowWidth() > 0 ? static_cast<float>(OutputWidth()) / static_cast<float>(WindowWidth()) : 1.0f;
        screen.SetDpi(dpi * pixelsPerPoint);
    }
}

bool SdlWindowBackend::HandleEvent(const SDL_Event& event, World& world, Screen& screen) {
    if (event.type == SDL_QUIT) {
        world.RequestQuit();
        return true;
    }
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(_window)) {
        return false;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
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
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            UpdateScreen(screen);
            return true;
        case SDL_WINDOWEVENT_CLOSE:
            world.RequestQuit();
            return true;
        default: return false;
    }
}
