#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/engine/core/Color.h"
#include "platform/engine/render/RgbaImage.h"

class DrawList;
struct DrawCommand;
class Texture;

// Draws draw lists with one SDL_Renderer (which it does not own): triangles through
// SDL_RenderGeometry, clips through SDL_RenderSetClipRect, textures uploaded once per Texture.
class SdlDrawer final {
public:
    explicit SdlDrawer(SDL_Renderer* renderer) : _renderer(renderer) {}
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;
    ~SdlDrawer();

    int OutputWidth() const;
    int OutputHeight() const;
    void Draw(const DrawList& list, const Color& background);
    std::optional<RgbaImage> ReadPixels();
    // Releases every uploaded texture (before the renderer goes away).
    void ReleaseTextures();

private:
    struct Uploaded {
        std::weak_ptr<const Texture> source;
        SDL_Texture* texture = nullptr;
    };

    SDL_Texture* TextureFor(const std::shared_ptr<const Texture>& texture);
    // Draws an upright, evenly tinted quad as a copy of whole texels; false for anything else.
    bool CopyUprightQuad(const DrawCommand& command, SDL_Texture* texture, int height);
    void DropExpiredTextures();

    SDL_Renderer* _renderer;
    std::unordered_map<std::uint64_t, Uploaded> _textures;
    std::vector<SDL_Vertex> _vertices;
};
