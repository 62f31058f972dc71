#include "platform/engine/render/TextureLoader.h"

#include <filesystem>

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
            // Decoded when first drawn, from the file's bytes kept compressed until then.
            auto compressed = std::make_shared<const std::vector<std::uint8_t>>(std::move(read.content));
            texture = std::make_shared<const Texture>(width, height, path,
                                                      [compressed, path] { return PngCodec::Decode(*compressed, path); });
        }
    }
    _textures.emplace(path, texture);
    return texture;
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
