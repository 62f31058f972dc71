#include "platform/engine/render/TextureLoader.h"

#include <algorithm>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/engine/core/Log.h"
#include "platform/engine/render/PngCodec.h"
#include "platform/engine/services/RegularFileReader.h"
#include "platform/engine/services/Resources.h"

std::shared_ptr<const Texture> TextureLoader::LoadTexture(const std::string& path) {
    if (auto found = _textures.find(path); found != _textures.end()) {
        return found->second;
    }
    std::shared_ptr<const Texture> texture;
    // Located once and read from there, bounded (locating is a folder listing and two path
    // resolutions: a scene naming hundreds of pictures paid it twice for each); a scene loaded in
    // the background has had its pictures' files read ahead on another thread.
    Resources::LocatedBytes located = _resources.ReadLocated(path, PngCodec::MAX_FILE_BYTES);
    const std::optional<std::filesystem::path>& file = located.file;
    RegularFileReader::Result<std::vector<std::uint8_t>>& read = located.read;
    if (!file) {
        Log::Error("Picture '" + path + "' not found in the resource folder");
    } else if (read.status == RegularFileReader::Status::TooLarge) {
        Log::Error("Picture '" + path + "' cannot be used: the file is too large");
    } else if (!read.Ok()) {
        Log::Error("Picture '" + path + "' could not be read: '" + file->string() + "' " + read.reason);
    } else {
        int width = 0;
        int height = 0;
        std::string reason;
        if (!PngCodec::CheckStructure(read.content, width, height, reason)) {
            Log::Error("Picture '" + path + "' cannot be used: " + reason);
        } else {
            // Decoded when first drawn (and again after its pixels were let go), from the file read
            // anew then: a scene names hundreds of pictures it never shows, whose bytes would
            // otherwise stay in memory for nothing.
            texture =
                std::make_shared<const Texture>(width, height, path, [located = *file, path] { return Decode(located, path); });
        }
    }
    _textures.emplace(path, texture);
    return texture;
}

std::optional<RgbaImage> TextureLoader::Decode(const std::filesystem::path& file, const std::string& path) {
    RegularFileReader::Result<std::vector<std::uint8_t>> read = RegularFileReader::ReadBytes(file, PngCodec::MAX_FILE_BYTES);
    if (!read.Ok()) {
        Log::Error("Picture '" + path + "' could not be read again: '" + file.string() + "' " +
                   (read.status == RegularFileReader::Status::TooLarge ? std::string("is too large now") : read.reason));
        return std::nullopt;
    }
    return PngCodec::Decode(read.content, path);
}

std::shared_ptr<const Sprite> TextureLoader::LoadSprite(const std::string& path) {
    if (auto found = _sprites.find(path); found != _sprites.end()) {
        return found->second;
    }
    std::shared_ptr<const Texture> texture = LoadTexture(path);
    std::shared_ptr<const Sprite> sprite = texture != nullptr ? Sprite::Create(texture) : nullptr;
    if (sprite != nullptr) {
        _sprites.emplace(path, sprite);
    }
    return sprite;
}

PictureDecoder& TextureLoader::Decoder() {
    if (_decoder == nullptr) {
        _decoder = std::make_unique<PictureDecoder>();
    }
    return *_decoder;
}

int TextureLoader::UnloadUnused() {
    int dropped = 0;
    std::erase_if(_sprites, [](const auto& entry) { return entry.second.use_count() == 1; });
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second != nullptr && it->second.use_count() == 1) {
            it = _textures.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

std::size_t TextureLoader::DecodedBytes() const {
    std::size_t total = 0;
    for (const auto& [path, texture] : _textures) {
        total += texture != nullptr ? texture->DecodedBytes() : 0;
    }
    return total;
}

std::size_t TextureLoader::DropPixelsOver(std::size_t budget, std::uint64_t shownBefore) {
    std::size_t total = 0;
    std::size_t dropped = 0;
    _droppable.clear();
    for (const auto& [path, texture] : _textures) {
        std::size_t bytes = texture != nullptr ? texture->DecodedBytes() : 0;
        if (bytes == 0) {
            continue;
        }
        if (texture.use_count() == 1) {
            dropped += texture->DropPixels();  // kept for a scene that names it again, not drawn now
        } else if (texture->LastShown() < shownBefore) {
            _droppable.push_back(texture.get());
        }
        total += bytes;
    }
    if (total - dropped > budget) {
        std::sort(_droppable.begin(), _droppable.end(),
                  [](const Texture* a, const Texture* b) { return a->LastShown() < b->LastShown(); });
        for (const Texture* texture : _droppable) {
            if (total - dropped <= budget) {
                break;
            }
            dropped += texture->DropPixels();
        }
    }
    _droppable.clear();
#if defined(__GLIBC__)
    // Pictures smaller than glibc's (moving) mmap threshold live inside its heaps, whose free
    // pages it keeps until trimmed.
    if (dropped > 0) {
        malloc_trim(0);
    }
#endif
    return dropped;
}
