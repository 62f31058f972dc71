#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/render/PictureDecoder.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture.h"

class Resources;

// Pictures from the resource folder by path ("Sprites/Items/hat_straw"), checked once and shared,
// read again and decoded when first drawn. A missing or bad picture (one whose file does not hold a
// whole PNG) is logged once, by name, and answers nothing; one whose pixels turn out not to decode
// (or whose file is gone by then) is logged then and shows nothing.
class TextureLoader final {
public:
    // Decoded pixels kept beyond what is on screen: past this, pictures not shown lately are let go
    // (least lately shown first) and decoded anew when shown again.
    static constexpr std::size_t DECODED_BUDGET_BYTES = 16u << 20;

    explicit TextureLoader(const Resources& resources) : _resources(resources) {}

    std::shared_ptr<const Texture> LoadTexture(const std::string& path);
    // The whole picture, pivot at its centre, 100 pixels per unit.
    std::shared_ptr<const Sprite> LoadSprite(const std::string& path);
    // Forgets what nothing outside the loader holds any more; answers how many were dropped.
    int UnloadUnused();
    std::size_t CachedCount() const { return _textures.size(); }
    // Bytes of decoded pixels the loader's pictures hold.
    std::size_t DecodedBytes() const;
    // Lets go of the pixels of pictures only the loader holds (nothing can show them), then, while
    // the pictures hold more than `budget` bytes of pixels, of those last shown before frame
    // `shownBefore`, least lately shown first; answers the bytes let go.
    std::size_t DropPixelsOver(std::size_t budget, std::uint64_t shownBefore);
    // The worker threads that decode pictures ahead of their first frame, started on first use.
    PictureDecoder& Decoder();

private:
    // Reads the picture's file and decodes it; safe on any thread.
    static std::optional<RgbaImage> Decode(const std::filesystem::path& file, const std::string& path);

    const Resources& _resources;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> _textures;  // null: failed before
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> _sprites;
    std::unique_ptr<PictureDecoder> _decoder;
    std::vector<const Texture*> _droppable;  // DropPixelsOver's, kept for its storage
};
