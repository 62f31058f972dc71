#include "platform/engine/render/SdlDrawer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/core/Log.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/Texture.h"

namespace {

Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(const Color& color) { return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)}; }

}  // namespace

SdlDrawer::~SdlDrawer() { ReleaseTextures(); }

void SdlDrawer::ReleaseTextures() {
    for (auto& [id, uploaded] : _textures) {
        SDL_DestroyTexture(uploaded.texture);
    }
    _textures.clear();
}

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

SDL_Texture* SdlDrawer::TextureFor(const std::shared_ptr<const Texture>& texture) {
    if (auto found = _textures.find(texture->Id()); found != _textures.end()) {
        return found->second.texture;
    }
    const RgbaImage& image = texture->Image();
    SDL_Texture* uploaded = nullptr;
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

void SdlDrawer::Draw(const DrawList& list, const Color& background) {
    int height = OutputHeight();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_Color clear = ToSdl(background);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(_renderer);
    for (const DrawCommand& command : list.Commands()) {
        if (command.vertices.empty() || command.indices.empty()) {
            continue;
        }
        SDL_Texture* texture = nullptr;
        if (command.texture != nullptr) {
            texture = TextureFor(command.texture);
            if (texture == nullptr) {
                continue;
            }
        }
        if (command.clip) {
            const Rect& clip = *command.clip;
            int left = static_cast<int>(std::lround(clip.x));
            int top = static_cast<int>(std::lround(static_cast<float>(height) - clip.YMax()));
            int right = static_cast<int>(std::lround(clip.XMax()));
            int bottom = static_cast<int>(std::lround(static_cast<float>(height) - clip.y));
            if (right <= left || bottom <= top) {
                continue;
            }
            SDL_Rect rect{left, top, right - left, bottom - top};
            SDL_RenderSetClipRect(_renderer, &rect);
        } else {
            SDL_RenderSetClipRect(_renderer, nullptr);
        }
        _vertices.clear();
        for (const DrawVertex& vertex : command.vertices) {
            _vertices.push_back(SDL_Vertex{{vertex.position.x, static_cast<float>(height) - vertex.position.y},
                                           ToSdl(vertex.color),
                                           {vertex.uv.x, vertex.uv.y}});
        }
        int vertexCount = static_cast<int>(_vertices.size());
        bool indicesValid = std::all_of(command.indices.begin(), command.indices.end(),
                                        [vertexCount](int index) { return index >= 0 && index < vertexCount; });
        if (!indicesValid) {
            continue;
        }
        SDL_RenderGeometry(_renderer, texture, _vertices.data(), vertexCount, command.indices.data(),
                           static_cast<int>(command.indices.size()));
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    DropExpiredTextures();
}

std::optional<RgbaImage> SdlDrawer::ReadPixels() {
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
