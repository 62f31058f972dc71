#include "platform/engine/render/PngCodec.h"

#include <array>
#include <cstring>
#include <memory>
#include <system_error>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/engine/core/Log.h"

namespace {

constexpr std::array<std::uint8_t, 8> SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t HEADER_BYTES = 8 + 8 + 13;

std::uint32_t BigEndian32(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

bool PngCodec::ReadHeader(std::span<const std::uint8_t> bytes, int& width, int& height, std::string& reason) {
    if (bytes.size() < HEADER_BYTES || std::memcmp(bytes.data(), SIGNATURE.data(), SIGNATURE.size()) != 0) {
        reason = "not a PNG file";
        return false;
    }
    if (BigEndian32(bytes.data() + 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        reason = "the PNG header is damaged";
        return false;
    }
    std::uint32_t w = BigEndian32(bytes.data() + 16);
    std::uint32_t h = BigEndian32(bytes.data() + 20);
    if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(MAX_SIDE) || h > static_cast<std::uint32_t>(MAX_SIDE)) {
        reason = "its size " + std::to_string(w) + "x" + std::to_string(h) + " is outside 1.." + std::to_string(MAX_SIDE);
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool PngCodec::CheckStructure(std::span<const std::uint8_t> bytes, int& width, int& height, std::string& reason) {
    if (bytes.size() > MAX_FILE_BYTES) {
        reason = "the file is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
        return false;
    }
    if (!ReadHeader(bytes, width, height, reason)) {
        return false;
    }
    bool hasImageData = false;
    std::size_t at = SIGNATURE.size();
    while (at + 12 <= bytes.size()) {
        std::uint64_t length = BigEndian32(bytes.data() + at);
        const std::uint8_t* type = bytes.data() + at + 4;
        if (at + 12 + length > bytes.size()) {
            break;
        }
        if (std::memcmp(type, "IDAT", 4) == 0) {
            hasImageData = true;
        }
        if (std::memcmp(type, "IEND", 4) == 0) {
            if (!hasImageData) {
                reason = "it holds no image data";
                return false;
            }
            return true;
        }
        at += 12 + length;
    }
    reason = "the PNG data is cut short";
    return false;
}

std::optional<RgbaImage> PngCodec::Decode(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.size() > MAX_FILE_BYTES) {
        Log::Error("Picture '" + name + "' is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    std::string reason;
    if (!ReadHeader(bytes, width, height, reason)) {
        Log::Error("Picture '" + name + "' cannot be used: " + reason);
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr decoded(stream != nullptr ? IMG_LoadPNG_RW(stream) : nullptr);
    if (stream != nullptr) {
        SDL_RWclose(stream);
    }
    SurfacePtr converted(decoded != nullptr ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (converted == nullptr || converted->w != width || converted->h != height) {
        Log::Error("Picture '" + name + "' could not be decoded: " + (decoded == nullptr ? IMG_GetError() : SDL_GetError()));
        return std::nullopt;
    }
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    SDL_LockSurface(converted.get());
    for (int row = 0; row < height; ++row) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(row) * width * 4,
                    static_cast<const std::uint8_t*>(converted->pixels) + static_cast<std::size_t>(row) * converted->pitch,
                    static_cast<std::size_t>(width) * 4);
    }
    SDL_UnlockSurface(converted.get());
    return image;
}

bool PngCodec::Save(const RgbaImage& image, const std::filesystem::path& path) {
    if (image.IsEmpty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        Log::Error("Screenshot '" + path.string() + "' not written: the picture is empty");
        return false;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                                          image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (surface == nullptr) {
        Log::Error("Screenshot '" + path.string() + "' not written: " + SDL_GetError());
        return false;
    }
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
    }
    std::filesystem::path temporary = path;
    temporary += ".part";
    if (IMG_SavePNG(surface.get(), temporary.string().c_str()) != 0) {
        Log::Error("Screenshot '" + path.string() + "' not written: " + IMG_GetError());
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        Log::Error("Screenshot '" + path.string() + "' not written: " + error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}
