/*
 * Checks a PNG's header and chunk layout by hand before libpng sees it, decodes it to 8-bit RGBA,
 * and saves pictures through the encoder and the atomic writer. Decode runs CheckStructure, which
 * starts with ReadHeader, so the cheap refusals come before the pixel buffer is allocated. Those
 * two checks hand their reason back to the caller, while Decode and Save log it.
 */
#include "platform/engine/render/PngCodec.h"

#include <array>
#include <cstring>
#include <system_error>

#include <png.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/render/PngEncoder.h"
#include "platform/engine/services/AtomicFileWriter.h"
#include "platform/json/Utf8.h"

namespace {

constexpr std::array<std::uint8_t, 8> SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The signature, the first chunk's length and type, and the 13 bytes of IHDR data. This covers the
// highest offset ReadHeader touches, byte 25; the chunk's checksum is not included.
constexpr std::size_t HEADER_BYTES = 8 + 8 + 13;

// PNG stores numbers with the highest byte first: 00 00 01 00 is 256. Each byte is widened before
// its shift, so a high top bit cannot run into the sign of an int.
std::uint32_t BigEndian32(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

// Channels of a PNG colour type; an unknown type counts as the widest so it is bounded too.
std::uint64_t ChannelsOf(std::uint8_t colorType) {
    switch (colorType) {
        case 0: return 1;  // grey
        case 2: return 3;  // RGB
        case 3: return 1;  // palette indices
        case 4: return 2;  // grey and alpha
        default: return 4;
    }
}

}  // namespace

// `width` and `height` are written only on success.
bool PngCodec::ReadHeader(std::span<const std::uint8_t> bytes, int& width, int& height, std::string& reason) {
    if (bytes.size() < HEADER_BYTES || std::memcmp(bytes.data(), SIGNATURE.data(), SIGNATURE.size()) != 0) {
        reason = "not a PNG file";
        return false;
    }
    // IHDR must be the first chunk, which fixes the offsets used below: length at 8, type at 12,
    // width at 16, height at 20, bit depth at 24 and colour type at 25.
    if (BigEndian32(bytes.data() + 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        reason = "the PNG header is damaged";
        return false;
    }
    std::uint32_t w = BigEndian32(bytes.data() + 16);
    std::uint32_t h = BigEndian32(bytes.data() + 20);
    // Compared while still unsigned, since a huge value cast to int first could turn negative and
    // slip under the limit.
    if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(MAX_SIDE) || h > static_cast<std::uint32_t>(MAX_SIDE)) {
        reason = "its size " + std::to_string(w) + "x" + std::to_string(h) + " is outside 1.." + std::to_string(MAX_SIDE);
        return false;
    }
    // 4096 x 4096 RGBA at 8 bits gives 67108864 bytes, exactly the limit, and passes; at 16 bits
    // it gives twice that and is refused. The division comes last so that depths below 8 bits are
    // not rounded away to zero.
    std::uint64_t decoded = std::uint64_t{w} * h * ChannelsOf(bytes[25]) * bytes[24] / 8;
    if (decoded > MAX_DECODED_BYTES) {
        reason = "it would decode to " + std::to_string(decoded) + " bytes (" + std::to_string(bytes[24]) +
                 "-bit channels), more than " + std::to_string(MAX_DECODED_BYTES);
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// When the header is good but the chunks are not, `width` and `height` are already set although
// the answer is false.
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
    // The smallest chunk takes 12 bytes: 4 of length, 4 of type and 4 of checksum.
    while (at + 12 <= bytes.size()) {
        // Held in 64 bits so that adding a claimed length near 4 GB cannot wrap around and pass
        // the test below.
        std::uint64_t length = BigEndian32(bytes.data() + at);
        const std::uint8_t* type = bytes.data() + at + 4;
        if (at + 12 + length > bytes.size()) {
            break;
        }
        if (std::memcmp(type, "IDAT", 4) == 0) {
            hasImageData = true;
        }
        // The walk ends at the end marker, so bytes after it are ignored. Checksums are not
        // verified in this walk.
        if (std::memcmp(type, "IEND", 4) == 0) {
            if (!hasImageData) {
                reason = "it holds no image data";
                return false;
            }
            return true;
        }
        // IHDR sits at 8 with 13 bytes of data, so the next chunk starts at 8 + 12 + 13 = 33.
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
    // Every chunk must lie inside the data: a chunk claiming more than is there keeps the
    // decoder reading past the end for a long time.
    if (!CheckStructure(bytes, width, height, reason)) {
        Log::Error("Picture '" + name + "' cannot be used: " + reason);
        return std::nullopt;
    }
    // libpng's simplified reader keeps its warnings in the image instead of printing them, so
    // they reach the log with the picture's name.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    RgbaImage image;
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) != 0) {
        // Set after the begin call, which fills in the file's own format, and before
        // PNG_IMAGE_SIZE, which depends on it.
        png.format = PNG_FORMAT_RGBA;
        // On a mismatch `image` stays empty and libpng has no error to tell, which is the case the
        // fallback text below is for.
        if (static_cast<int>(png.width) == width && static_cast<int>(png.height) == height) {
            image.width = width;
            image.height = height;
            image.pixels.resize(PNG_IMAGE_SIZE(png));
            // A row stride of 0 means rows packed without padding, matching the size given to the
            // buffer.
            if (png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) == 0) {
                image = RgbaImage{};
            }
        }
    }
    const std::string message = Utf8::Printable(png.message);
    png_image_free(&png);
    // Each failure above leaves `image` empty, so this one test covers them all.
    if (image.IsEmpty()) {
        Log::Error("Picture '" + name +
                   "' could not be decoded: " + (message.empty() ? "its header does not match its data" : message));
        return std::nullopt;
    }
    // A warning does not cost the picture: it is logged and the image still returned.
    if (PNG_IMAGE_FAILED(png) == 0 && (png.warning_or_error & PNG_IMAGE_WARNING) != 0) {
        Log::Warning("Picture '" + name + "': " + message);
    }
    return image;
}

bool PngCodec::Save(const RgbaImage& image, const std::filesystem::path& path) {
    if (image.IsEmpty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        Log::Error("Screenshot '" + path.string() + "' not written: the picture is empty");
        return false;
    }
    std::optional<std::vector<std::uint8_t>> png = PngEncoder::Encode(image);
    // Stands for the case where Encode returns nothing, as Replace is then not called.
    std::string reason = "the picture could not be compressed";
    if (!png ||
        !AtomicFileWriter::Replace(path, std::string_view(reinterpret_cast<const char*>(png->data()), png->size()), reason)) {
        Log::Error("Screenshot '" + Utf8::Printable(path.string()) + "' not written: " + reason);
        return false;
    }
    return true;
}
