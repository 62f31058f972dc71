#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Rect.h"
#include "platform/engine/render/DamageRegion.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/QuadBlitter.h"
#include "platform/engine/render/RgbaImage.h"

class Texture;

// Draws draw lists with one SDL_Renderer (which it does not own). Given the software surface the
// renderer draws into, upright quads are drawn into it directly and a frame may be redrawn in part;
// other triangles go through SDL_RenderGeometry. On a GPU renderer upright quads are copies
// (SDL_RenderCopy) and every frame is drawn whole. Textures are uploaded once per Texture.
class SdlDrawer final {
public:
    explicit SdlDrawer(SDL_Renderer* renderer, SDL_Surface* target = nullptr) : _renderer(renderer), _target(target) {}
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;
    ~SdlDrawer();

    int OutputWidth() const;
    int OutputHeight() const;
    // The software surface the renderer draws into now (a window's surface changes with its size).
    void SetTarget(SDL_Surface* target) { _target = target; }
    // Whether Draw can redraw part of the frame, keeping the rest.
    bool DrawsInPart() const { return _target != nullptr; }
    // Clears to `background` and draws the list. Answers the target pixels drawn (top-left origin).
    SDL_Rect Draw(const DrawList& list, const Color& background);
    // With a software target, only the damaged rectangles (screen pixels, origin bottom-left), each
    // cleared and drawn again with every command touching it; else the whole frame. Appends the
    // target pixels drawn to `drawn`.
    void DrawDamaged(const DrawList& list, const Color& background, const DamageRegion& damage,
                     std::vector<SDL_Rect>& drawn);
    std::optional<RgbaImage> ReadPixels();
    // Releases every uploaded texture (before the renderer goes away).
    void ReleaseTextures();

private:
    struct Uploaded {
        std::weak_ptr<const Texture> source;
        SDL_Texture* texture = nullptr;
    };

    SDL_Texture* TextureFor(const std::shared_ptr<const Texture>& texture);
    // Clears `region` (target pixels) and draws every command inside it.
    void DrawRegion(const DrawList& list, const Color& background, const SDL_Rect& region, int height);
    void Finish();
    void DrawCommandInto(const DrawCommand& command, const SDL_Rect& region, int height);
    bool BlitUprightQuad(const DrawCommand& command, const SDL_Rect& clip, int height);
    void DrawTriangles(const DrawCommand& command, const SDL_Rect& clip, int height);
    // Draws an upright, evenly tinted quad as a copy of whole texels; false for anything else.
    bool CopyUprightQuad(const DrawCommand& command, SDL_Texture* texture, int height);
    void Flush();
    void DropExpiredTextures();

    SDL_Renderer* _renderer;
    SDL_Surface* _target;
    bool _queued = false;  // SDL holds drawing not yet in the target
    QuadBlitter _blitter;
    DrawCommand _cropped;
    std::unordered_map<std::uint64_t, Uploaded> _textures;
    std::vector<SDL_Vertex> _vertices;
};
