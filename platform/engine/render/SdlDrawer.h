#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Rect.h"
#include "platform/engine/render/BandWorkers.h"
#include "platform/engine/render/DamageRegion.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/QuadBlitter.h"
#include "platform/engine/render/RgbaImage.h"
#include "platform/engine/render/Texture.h"

class Texture;

// Draws draw lists with one SDL_Renderer (which it does not own). Given the software surface the
// renderer draws into, upright quads are drawn into it directly and a frame may be redrawn in part;
// other triangles go through SDL_RenderGeometry. On a GPU renderer upright quads are copies
// (SDL_RenderCopy) and every frame is drawn whole. Textures are uploaded once per Texture.
class SdlDrawer final {
public:
    // Software regions at least this large, made of upright quads only, are drawn by several
    // threads, each a band of rows: a pixel's texel depends on its quad alone, so the bands give
    // exactly the pixels one pass gives, in a fraction of the time (a whole frame's first draw).
    static constexpr long long MIN_BANDED_PIXELS = 256 * 256;
    static constexpr int BANDS_PER_THREAD = 2;  // a thread slow to wake leaves its bands to the others

    explicit SdlDrawer(SDL_Renderer* renderer, SDL_Surface* target = nullptr) : _renderer(renderer), _target(target) {}
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;
    ~SdlDrawer();

    int OutputWidth() const;
    int OutputHeight() const;
    // The software surface the renderer draws into now (a window's surface changes with its size).
    void SetTarget(SDL_Surface* target) { _target = target; }
    // Threads besides the caller that draw large regions (the machine's share by default; 0: one pass).
    void SetBandThreads(int threads) {
        _bandThreads = threads;
        _bands.reset();
    }
    // Regions drawn in bands so far.
    long long BandedRegions() const { return _bandedRegions; }
    // Whether Draw can redraw part of the frame, keeping the rest.
    bool DrawsInPart() const { return _target != nullptr; }
    // Clears to `background` and draws the list. Answers the target pixels drawn (top-left origin).
    SDL_Rect Draw(const DrawList& list, const Color& background);
    // With a software target, only the damaged rectangles (screen pixels, origin bottom-left), each
    // cleared and drawn again with every command touching it; else the whole frame. Appends the
    // target pixels drawn to `drawn`.
    void DrawDamaged(const DrawList& list, const Color& background, const DamageRegion& damage, std::vector<SDL_Rect>& drawn);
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
    // False when it can draw the region in bands (it then has).
    bool DrawRegionInBands(const DrawList& list, const SDL_Rect& region, int height);
    // Where the command may draw inside `region`; false when nowhere.
    static bool ClipOf(const DrawCommand& command, const SDL_Rect& region, int height, SDL_Rect& clip);
    bool BlitUprightQuad(const DrawCommand& command, const SDL_Rect& clip, int height);
    // The blitter's form of an upright, evenly tinted quad; false for anything else.
    // `pixels` holds the quad's picture for as long as the quad is drawn.
    static bool UprightQuadOf(const DrawCommand& command, int height, QuadBlitter::Quad& quad, Texture::Pixels& pixels);
    void DrawTriangles(const DrawCommand& command, const SDL_Rect& clip, int height);
    // Draws an upright, evenly tinted quad as a copy of whole texels; false for anything else.
    bool CopyUprightQuad(const DrawCommand& command, SDL_Texture* texture, int height);
    void Flush();
    void DropExpiredTextures();

    SDL_Renderer* _renderer;
    SDL_Surface* _target;
    bool _queued = false;  // SDL holds drawing not yet in the target
    QuadBlitter _blitter;
    struct BandedQuad {
        QuadBlitter::Quad quad;
        SDL_Rect clip;
        Texture::Pixels pixels;  // the quad's picture, held until the bands are drawn
    };
    int _bandThreads = -1;  // -1: the default, made on the first large region
    std::unique_ptr<BandWorkers> _bands;
    std::vector<QuadBlitter> _blitters;  // one per band: each keeps its own scratch
    std::vector<BandedQuad> _banded;
    long long _bandedRegions = 0;
    DrawCommand _cropped;
    std::unordered_map<std::uint64_t, Uploaded> _textures;
    std::vector<SDL_Vertex> _vertices;
};
