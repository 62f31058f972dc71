/*
 * Turns a DrawList into pixels through an SDL renderer, by one of three routes for each command.
 * With a software target, an upright quad of one tint is blitted straight into the surface, and a
 * large region made of such quads alone is split into bands of rows for several threads. Other
 * commands go to SDL as texture copies or triangles. SDL may hold its drawing back while the
 * blitter writes at once, so Flush has to run before direct surface writes to keep the list's
 * order. List coordinates start at the bottom left and SDL's at the top left, so y is flipped with
 * the output height passed along.
 */
#include "platform/engine/render/SdlDrawer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/engine/core/Log.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/Texture.h"

namespace {

Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(const Color& color) { return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)}; }

}  // namespace

SdlDrawer::~SdlDrawer() { ReleaseTextures(); }

// The SDL textures belong to the renderer, so this must run while that renderer still exists. The
// drawer stays usable afterwards: TextureFor uploads again whatever is drawn next.
void SdlDrawer::ReleaseTextures() {
    for (auto& [id, uploaded] : _textures) {
        SDL_DestroyTexture(uploaded.texture);
    }
    _textures.clear();
}

// The size is in pixels, which can differ from the window's size on a high-density display. It
// stays 0 when SDL cannot tell.
int SdlDrawer::OutputWidth() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    return width;
}

int SdlDrawer::OutputHeight() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    return height;
}

// Looks the picture up by the texture's id and uploads it on first use. The answer is null when
// the picture is empty, too short or refused by SDL, and DrawTriangles then skips the command.
SDL_Texture* SdlDrawer::TextureFor(const std::shared_ptr<const Texture>& texture) {
    if (auto found = _textures.find(texture->Id()); found != _textures.end()) {
        return found->second.texture;
    }
    Texture::Pixels pixels = texture->Image();
    const RgbaImage& image = *pixels;
    SDL_Texture* uploaded = nullptr;
    // SDL reads width * height * 4 bytes whatever the buffer holds, so a shorter one must not
    // reach it; a 2x3 picture needs 24 bytes.
    if (!image.IsEmpty() && image.pixels.size() >= static_cast<std::size_t>(image.width) * image.height * 4) {
        uploaded = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (uploaded != nullptr) {
            SDL_UpdateTexture(uploaded, nullptr, image.pixels.data(), image.width * 4);
            SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
        } else {
            Log::Error("Texture '" + texture->Name() + "' could not be uploaded: " + SDL_GetError());
        }
    }
    // A failed upload is remembered too, so it is reported once and the picture shows nothing.
    _textures.emplace(texture->Id(), Uploaded{texture, uploaded});
    return uploaded;
}

// The cache holds its sources weakly, so it does not keep a Texture alive; entries whose source is
// gone are dropped here. Finish calls this after its Flush, when no queued drawing needs the SDL
// texture any more.
void SdlDrawer::DropExpiredTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Makes SDL carry out what it has queued. The flag spares the call when DrawTriangles has queued
// nothing since the last flush, which is the usual case in a run of blitted quads.
void SdlDrawer::Flush() {
    if (_queued) {
        SDL_RenderFlush(_renderer);
        _queued = false;
    }
}

// Draws the whole output as a single region. The height is read once and handed down, so that
// every y in the frame is flipped against the same value.
SDL_Rect SdlDrawer::Draw(const DrawList& list, const Color& background) {
    int height = OutputHeight();
    SDL_Rect whole{0, 0, OutputWidth(), height};
    DrawRegion(list, background, whole, height);
    Finish();
    return whole;
}

// Redraws one region for each damaged rectangle, which works only because a software surface keeps
// the rest of the last frame. Without a target it falls back to Draw and reports the whole output.
void SdlDrawer::DrawDamaged(const DrawList& list, const Color& background, const DamageRegion& damage,
                            std::vector<SDL_Rect>& drawn) {
    if (_target == nullptr) {
        drawn.push_back(Draw(list, background));
        return;
    }
    int width = OutputWidth();
    int height = OutputHeight();
    for (const Rect& rect : damage.Rects()) {
        // A pixel's border: what touches the damage at all is redrawn. Bordered rectangles may
        // overlap; each redraw gives the whole frame's pixels, so drawing a pixel twice is harmless.
        int left = std::max(0, static_cast<int>(std::floor(rect.x)) - 1);
        // With an output height of 100, a rectangle with x 5.2 to 15.2 and y 10.5 to 30.5 becomes
        // left 4, right 17, top 68 and bottom 91: edges rounded outwards, y flipped, one pixel
        // added on each side.
        int right = std::min(width, static_cast<int>(std::ceil(rect.XMax())) + 1);
        int top = std::max(0, static_cast<int>(std::floor(static_cast<float>(height) - rect.YMax())) - 1);
        int bottom = std::min(height, static_cast<int>(std::ceil(static_cast<float>(height) - rect.y)) + 1);
        SDL_Rect region{left, top, right - left, bottom - top};
        // After clamping to the output nothing is left of a rectangle that lies outside it.
        if (region.w <= 0 || region.h <= 0) {
            continue;
        }
        DrawRegion(list, background, region, height);
        drawn.push_back(region);
    }
    Finish();
}

// Clears the region first and then draws the commands in list order, so later ones cover earlier
// ones. Without a target the clear covers the whole output; that fits, because then only Draw
// comes here, with the full size.
void SdlDrawer::DrawRegion(const DrawList& list, const Color& background, const SDL_Rect& region, int height) {
    SDL_Color clear = ToSdl(background);
    if (_target != nullptr) {
        Flush();  // SDL's queued triangles must land before the clear
        // SDL_FillRect obeys the surface's own clip rectangle, so one left from earlier drawing
        // would keep part of the region from being cleared.
        SDL_SetClipRect(_target, nullptr);
        SDL_FillRect(_target, &region, SDL_MapRGBA(_target->format, clear.r, clear.g, clear.b, clear.a));
    } else {
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(_renderer);
    }
    if (_target != nullptr && DrawRegionInBands(list, region, height)) {
        return;
    }
    for (const DrawCommand& command : list.Commands()) {
        DrawCommandInto(command, region, height);
    }
}

// Answers true only once the whole region is drawn. Each false comes before any drawing, so
// DrawRegion can go through all commands itself without drawing one twice.
bool SdlDrawer::DrawRegionInBands(const DrawList& list, const SDL_Rect& region, int height) {
    // The product is taken in 64 bits so that a huge region cannot overflow. A 200x200 region
    // (40000 pixels) stays below the limit of 65536, while 1280x720 (921600) is above it.
    if (static_cast<long long>(region.w) * region.h < MIN_BANDED_PIXELS || _bandThreads == 0) {
        return false;
    }
    _banded.clear();
    for (const DrawCommand& command : list.Commands()) {
        SDL_Rect clip;
        // A command that shows nowhere in the region is passed over before its shape is looked at,
        // so a triangle mesh elsewhere does not rule out the bands.
        if (!ClipOf(command, region, height, clip)) {
            continue;
        }
        QuadBlitter::Quad quad;
        Texture::Pixels pixels;
        if (!UprightQuadOf(command, height, quad, pixels)) {
            return false;  // SDL's triangles are drawn on this thread, in order: all of it is
        }
        // The quad holds a bare pointer to its picture, so the picture's holder has to travel with
        // it until the bands are done.
        _banded.push_back({quad, clip, std::move(pixels)});
    }
    if (_bands == nullptr) {
        _bands = _bandThreads < 0 ? std::make_unique<BandWorkers>() : std::make_unique<BandWorkers>(_bandThreads);
        // No extra threads would make bands pointless. Storing 0 lets the next call give up at its
        // first test, until SetBandThreads sets another count.
        if (_bands->Threads() == 0) {
            _bandThreads = 0;
            return false;
        }
        // The calling thread counts too: 3 workers give 2 * (3 + 1) = 8 bands, each with a blitter
        // of its own so that threads share no scratch memory.
        _blitters.resize(static_cast<std::size_t>(BANDS_PER_THREAD * (_bands->Threads() + 1)));
    }
    Flush();
    ++_bandedRegions;
    int bands = static_cast<int>(_blitters.size());
    // The bands read `region` and `_banded` by reference, so both must stay unchanged until Run
    // returns.
    _bands->Run(bands, [this, &region, bands](int band) {
        // A band ends by the same formula that starts the next, so rows are neither missed nor
        // shared between threads. For 100 rows from y 10 in 8 bands, the first is 10 to 22, the
        // second 22 to 35 and the last 97 to 110.
        int top = region.y + region.h * band / bands;
        int bottom = region.y + region.h * (band + 1) / bands;
        SDL_Rect rows{region.x, top, region.w, bottom - top};
        // Each band goes through the quads in list order, which keeps overlapping quads layered as
        // in a single pass.
        for (const BandedQuad& banded : _banded) {
            SDL_Rect part;
            if (SDL_IntersectRect(&banded.clip, &rows, &part)) {
                _blitters[static_cast<std::size_t>(band)].Draw(*_target, banded.quad, part);
            }
        }
    });
    _banded.clear();  // lets go of the pictures (the storage stays)
    return true;
}

// Ends a frame after its last region. The clip is lifted so that the last command's clip does not
// limit later drawing by this renderer.
void SdlDrawer::Finish() {
    SDL_RenderSetClipRect(_renderer, nullptr);
    Flush();
    DropExpiredTextures();
}

// Tries the direct blit first when there is a target; what it declines goes to DrawTriangles with
// the same clip.
void SdlDrawer::DrawCommandInto(const DrawCommand& command, const SDL_Rect& region, int height) {
    SDL_Rect clip;
    if (!ClipOf(command, region, height, clip)) {
        return;
    }
    if (_target != nullptr && BlitUprightQuad(command, clip, height)) {
        return;
    }
    DrawTriangles(command, clip, height);
}

// The command's bounds only decide whether it touches the region at all. The clip handed back is
// the region, cut by the command's own clip if it has one.
bool SdlDrawer::ClipOf(const DrawCommand& command, const SDL_Rect& region, int height, SDL_Rect& clip) {
    Rect bounds = DrawList::Bounds(command);
    if (bounds.width <= 0.0f || bounds.height <= 0.0f) {
        return false;
    }
    auto top = [height](float y) { return static_cast<float>(height) - y; };
    // Rounded outwards, so a command that covers just a fraction of a pixel still counts as
    // touching it.
    SDL_Rect box{static_cast<int>(std::floor(bounds.x)), static_cast<int>(std::floor(top(bounds.YMax()))), 0, 0};
    box.w = static_cast<int>(std::ceil(bounds.XMax())) - box.x;
    box.h = static_cast<int>(std::ceil(top(bounds.y))) - box.y;
    clip = region;
    if (!SDL_IntersectRect(&box, &region, &clip)) {
        return false;
    }
    if (command.clip) {
        const Rect& area = *command.clip;
        // Each edge is rounded by itself, not the width, so two clips that share an edge meet
        // without a gap. With height 100, an area with y 20.4 to 60.6 gives rows 39 to 80.
        int left = static_cast<int>(std::lround(area.x));
        int upper = static_cast<int>(std::lround(top(area.YMax())));
        int right = static_cast<int>(std::lround(area.XMax()));
        int lower = static_cast<int>(std::lround(top(area.y)));
        SDL_Rect rect{left, upper, right - left, lower - upper};
        SDL_Rect within;
        if (rect.w <= 0 || rect.h <= 0 || !SDL_IntersectRect(&rect, &region, &within)) {
            return false;
        }
        clip = within;  // the command's clip, not its bounds: those are float edges rounded out
    } else {
        clip = region;
    }
    return true;
}

// Flushes only after the quad is accepted, so a declined command does not break up SDL's queue.
// The local `pixels` keeps the picture alive until the blitter is done.
bool SdlDrawer::BlitUprightQuad(const DrawCommand& command, const SDL_Rect& clip, int height) {
    QuadBlitter::Quad quad;
    Texture::Pixels pixels;
    if (!UprightQuadOf(command, height, quad, pixels)) {
        return false;
    }
    Flush();
    _blitter.Draw(*_target, quad, clip);
    return true;
}

bool SdlDrawer::UprightQuadOf(const DrawCommand& command, int height, QuadBlitter::Quad& quad, Texture::Pixels& pixels) {
    const auto& v = command.vertices;  // bottom-left, bottom-right, top-right, top-left
    // The blitter's quad carries a single tint, so corners of different colours have to go through
    // the triangles.
    if (!DrawList::IsUprightQuad(command) ||
        !(v[0].color == v[1].color && v[1].color == v[2].color && v[2].color == v[3].color)) {
        return false;
    }
    quad.left = v[0].position.x;
    quad.right = v[1].position.x;
    quad.top = static_cast<float>(height) - v[3].position.y;
    quad.bottom = static_cast<float>(height) - v[0].position.y;
    quad.tint = v[0].color;
    // UVs become texels: on a picture 64 wide, u 0.25 to 0.75 gives 16 to 48. `v0` comes from the
    // top-left corner and `v1` from the bottom-left, matching the flipped top and bottom. An
    // untextured quad leaves the image as the caller made it.
    if (command.texture != nullptr) {
        pixels = command.texture->Image();
        const RgbaImage& image = *pixels;
        quad.image = &image;
        quad.u0 = v[0].uv.x * static_cast<float>(image.width);
        quad.u1 = v[1].uv.x * static_cast<float>(image.width);
        quad.v0 = v[3].uv.y * static_cast<float>(image.height);
        quad.v1 = v[0].uv.y * static_cast<float>(image.height);
    }
    return true;
}

void SdlDrawer::DrawTriangles(const DrawCommand& listed, const SDL_Rect& clip, int height) {
    // SDL's software triangles move corners that lie past the picture's edge onto it without
    // moving their texture coordinates, and round those to whole texels; so a quad reaching
    // past the edge (a background larger than the screen) is cut to whole texels around the
    // picture and copied as a rectangle of texels.
    const Rect output(0.0f, 0.0f, static_cast<float>(OutputWidth()), static_cast<float>(height));
    bool cropped = DrawList::CropQuad(listed, output, _cropped);
    const DrawCommand& command = cropped ? _cropped : listed;
    // Cropping may leave nothing to draw.
    if (command.vertices.empty() || command.indices.empty()) {
        return;
    }
    SDL_Texture* texture = nullptr;
    if (command.texture != nullptr) {
        texture = TextureFor(command.texture);
        if (texture == nullptr) {
            return;
        }
    }
    _vertices.clear();
    for (const DrawVertex& vertex : command.vertices) {
        _vertices.push_back(SDL_Vertex{{vertex.position.x, static_cast<float>(height) - vertex.position.y},
                                       ToSdl(vertex.color),
                                       {vertex.uv.x, vertex.uv.y}});
    }
    // One bad index drops the whole command: with 4 vertices, both -1 and 4 are refused before SDL
    // sees them.
    int vertexCount = static_cast<int>(_vertices.size());
    bool indicesValid = std::all_of(command.indices.begin(), command.indices.end(),
                                    [vertexCount](int index) { return index >= 0 && index < vertexCount; });
    if (!indicesValid) {
        return;
    }
    SDL_RenderSetClipRect(_renderer, &clip);
    // Set before the two ways of drawing part, because both only queue work in SDL.
    _queued = true;
    // On a GPU a copy is cheaper than two triangles; SDL's software triangles are kept for cut
    // quads only, which they draw exactly.
    if (texture != nullptr && (cropped || _target == nullptr) && CopyUprightQuad(command, texture, height)) {
        return;
    }
    SDL_RenderGeometry(_renderer, texture, _vertices.data(), vertexCount, command.indices.data(),
                       static_cast<int>(command.indices.size()));
}

// The source is a rectangle of whole texels and the target keeps its fractions. True means the
// command is dealt with, even if nothing was drawn; false sends it on to the triangles.
bool SdlDrawer::CopyUprightQuad(const DrawCommand& command, SDL_Texture* texture, int height) {
    const auto& v = command.vertices;  // bottom-left, bottom-right, top-right, top-left
    if (!DrawList::IsUprightQuad(command) ||
        !(v[0].color == v[1].color && v[1].color == v[2].color && v[2].color == v[3].color)) {
        return false;
    }
    float width = static_cast<float>(command.texture->Width());
    float texels = static_cast<float>(command.texture->Height());
    // A rectangle cannot run backwards, so the smaller UV gives its start and the direction is
    // kept in `flip`. On a texture 64 wide, u from 0.5 down to 0.25 gives x 16 and width 16,
    // mirrored horizontally.
    SDL_Rect source{static_cast<int>(std::lround(std::min(v[0].uv.x, v[1].uv.x) * width)),
                    static_cast<int>(std::lround(std::min(v[3].uv.y, v[0].uv.y) * texels)),
                    static_cast<int>(std::lround(std::fabs(v[1].uv.x - v[0].uv.x) * width)),
                    static_cast<int>(std::lround(std::fabs(v[0].uv.y - v[3].uv.y) * texels))};
    if (source.w <= 0 || source.h <= 0) {
        return true;  // nothing of the texture shows
    }
    SDL_FRect target{v[0].position.x, static_cast<float>(height) - v[3].position.y, v[1].position.x - v[0].position.x,
                     v[3].position.y - v[0].position.y};
    int flip = (v[1].uv.x < v[0].uv.x ? SDL_FLIP_HORIZONTAL : 0) | (v[3].uv.y > v[0].uv.y ? SDL_FLIP_VERTICAL : 0);
    SDL_Color tint = ToSdl(v[0].color);
    // The tint is state of the cached texture, which other commands share, so it is put back to
    // plain white after the copy.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    if (flip == 0) {
        SDL_RenderCopyF(_renderer, texture, &source, &target);
    } else {
        SDL_RenderCopyExF(_renderer, texture, &source, &target, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

// Flushes first so that queued drawing is in the picture. Gives nothing when the output has no
// size or SDL cannot read it.
std::optional<RgbaImage> SdlDrawer::ReadPixels() {
    Flush();
    RgbaImage image;
    image.width = OutputWidth();
    image.height = OutputHeight();
    if (image.IsEmpty()) {
        return std::nullopt;
    }
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4) != 0) {
        Log::Error(std::string("The frame could not be read: ") + SDL_GetError());
        return std::nullopt;
    }
    return image;
}
