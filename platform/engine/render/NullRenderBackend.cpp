/*
 * Holds on to the latest frame and rasterises it into a memory surface only when ReadPixels asks.
 * Draw and DrawDamaged merely copy the list and note what changed; damage from frames that were
 * never read adds up, so a single later drawing brings the surface up to date.
 */
#include "platform/engine/render/NullRenderBackend.h"

#include <algorithm>
#include <string>

#include <SDL2/SDL.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/render/SdlDrawer.h"

namespace {
constexpr int MAX_SIDE = 16384;
}

NullRenderBackend::NullRenderBackend(int width, int height) { Resize(width, height); }

NullRenderBackend::~NullRenderBackend() { Release(); }

void NullRenderBackend::Release() {
    // The drawer uses the renderer and the renderer draws into the surface, so they go in that
    // order. The pointers are nulled because Resize and the destructor may both come through here.
    _drawer.reset();
    if (_renderer != nullptr) {
        SDL_DestroyRenderer(_renderer);
        _renderer = nullptr;
    }
    if (_surface != nullptr) {
        SDL_FreeSurface(_surface);
        _surface = nullptr;
    }
}

void NullRenderBackend::Resize(int width, int height) {
    Release();
    width = std::clamp(width, 1, MAX_SIDE);
    height = std::clamp(height, 1, MAX_SIDE);
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (_surface != nullptr) {
        _renderer = SDL_CreateSoftwareRenderer(_surface);
    }
    // A failed surface ends up here too, since Release left `_renderer` null.
    if (_renderer == nullptr) {
        Log::Error(std::string("The offscreen renderer could not be made: ") + SDL_GetError());
        Release();
        return;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _drawer = std::make_unique<SdlDrawer>(_renderer, _surface);
    // A frame still waiting is dropped; `_invalidated` makes TakeInvalidated report that a whole
    // frame is needed for the blank surface.
    _undrawn = false;
    _invalidated = true;
    _kept.Clear();
}

int NullRenderBackend::OutputWidth() const { return _surface != nullptr ? _surface->w : 0; }

int NullRenderBackend::OutputHeight() const { return _surface != nullptr ? _surface->h : 0; }

void NullRenderBackend::Keep(const DrawList& list, const Color& background) {
    _kept.CopyFrom(list);
    _keptBackground = background;
    _undrawn = true;
}

void NullRenderBackend::Draw(const DrawList& list, const Color& background) {
    Keep(list, background);
    _keptDamage.reset();
}

void NullRenderBackend::DrawDamaged(const DrawList& list, const Color& background, const DamageRegion& damage) {
    // An undrawn frame without damage is a whole one, and later damage must not narrow it: Draw
    // followed by DrawDamaged still draws everything.
    bool wholeAlready = _undrawn && !_keptDamage;
    if (!wholeAlready) {
        if (_undrawn && _keptDamage) {
            _keptDamage->Add(damage);
        } else {
            _keptDamage = damage;
        }
    }
    // Comes last because it sets `_undrawn`, which the tests above read for the previous frame.
    Keep(list, background);
}

void NullRenderBackend::DrawKept() {
    // A second read without a new frame skips this and returns the surface as it stands.
    if (_undrawn && _drawer != nullptr) {
        if (_keptDamage) {
            _drawn.clear();
            _drawer->DrawDamaged(_kept, _keptBackground, *_keptDamage, _drawn);
        } else {
            _drawer->Draw(_kept, _keptBackground);
        }
    }
    _undrawn = false;
    _keptDamage.reset();
    _kept.Clear();  // lets go of the pictures until the next frame holds them
}

std::optional<RgbaImage> NullRenderBackend::ReadPixels() {
    DrawKept();
    return _drawer != nullptr ? _drawer->ReadPixels() : std::nullopt;
}
