#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/engine/render/RgbaImage.h"

// PNG pictures in (libpng) and out (PngEncoder). Decoding checks the file's size and the
// dimensions in its header before any pixel is decoded.
class PngCodec final {
public:
    static constexpr std::size_t MAX_FILE_BYTES = 32 * 1024 * 1024;
    static constexpr int MAX_SIDE = 4096;
    // What the decoder may unpack, as the header's size, channels and bit depth give it: a 4096²
    // picture of 8-bit RGBA, but not of 16-bit channels, which takes seconds to decode.
    static constexpr std::uint64_t MAX_DECODED_BYTES = std::uint64_t{MAX_SIDE} * MAX_SIDE * 4;

    // Nothing after logging one error naming `name` when the bytes are not a PNG within bounds.
    static std::optional<RgbaImage> Decode(std::span<const std::uint8_t> bytes, const std::string& name);
    // Reads width and height from the header; false with `reason` when it is not a usable PNG.
    static bool ReadHeader(std::span<const std::uint8_t> bytes, int& width, int& height, std::string& reason);
    // The header, and chunks that fit the file from the header to the end marker with image data
    // among them: what can be told without decoding. False with `reason` otherwise.
    static bool CheckStructure(std::span<const std::uint8_t> bytes, int& width, int& height, std::string& reason);
    // Replaces `path` (nothing or a regular file) through AtomicFileWriter; false after logging why not.
    static bool Save(const RgbaImage& image, const std::filesystem::path& path);
};
