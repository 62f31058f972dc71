/*
 * Writes an RGBA picture as a minimal PNG: signature, IHDR, a single IDAT and IEND. Encode lays
 * the pixels out as filtered rows, compresses them with zlib in one call and wraps each part with
 * AppendChunk, all in memory. It reports failure by returning nothing and logs nothing itself.
 */
#include "platform/engine/render/PngEncoder.h"

#include <array>
#include <cstring>
#include <string_view>

#include <zlib.h>

namespace {

constexpr std::array<std::uint8_t, 8> SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint8_t BIT_DEPTH = 8;
constexpr std::uint8_t COLOR_TYPE_RGBA = 6;
constexpr std::uint8_t FILTER_NONE = 0;
constexpr int COMPRESSION_LEVEL = 6;

void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// The checksum covers the type and the data but not the length, hence `typeAt`. A chunk without
// data, such as IEND, still takes 12 bytes.
void AppendChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
    AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    // Called with a null buffer, crc32 returns the starting value for a running checksum.
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    AppendBigEndian(out, static_cast<std::uint32_t>(crc));
}

std::vector<std::uint8_t> Header(const RgbaImage& image) {
    std::vector<std::uint8_t> header;
    AppendBigEndian(header, static_cast<std::uint32_t>(image.width));
    AppendBigEndian(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {BIT_DEPTH, COLOR_TYPE_RGBA, 0, 0, 0});  // deflate, adaptive filters, no interlace
    return header;
}

// Each row starts with its filter byte.
std::vector<std::uint8_t> Scanlines(const RgbaImage& image) {
    // A 2x2 picture has 8 pixel bytes per row and 9 with the filter byte, so 18 in all, and its
    // second row starts at 9.
    std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(image.height) * (rowBytes + 1));
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* row = rows.data() + static_cast<std::size_t>(y) * (rowBytes + 1);
        row[0] = FILTER_NONE;
        std::memcpy(row + 1, image.pixels.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    }
    return rows;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> PngEncoder::Encode(const RgbaImage& image) {
    // Scanlines copies height x width x 4 bytes without checking, so a shorter pixel buffer must
    // be turned away here: 100x50 needs 20000 bytes.
    if (image.IsEmpty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> rows = Scanlines(image);
    // compressBound gives the worst case, so the buffer is large enough for whatever compress2
    // produces. compress2 then overwrites `compressedSize` with the real length.
    uLongf compressedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<std::uint8_t> compressed(compressedSize);
    if (compress2(compressed.data(), &compressedSize, rows.data(), static_cast<uLong>(rows.size()), COMPRESSION_LEVEL) != Z_OK) {
        return std::nullopt;
    }
    // Without this the unused tail of the buffer would be written into the IDAT chunk.
    compressed.resize(compressedSize);
    std::vector<std::uint8_t> png(SIGNATURE.begin(), SIGNATURE.end());
    // PNG requires IHDR first and IEND last; PngCodec::CheckStructure relies on the same order
    // when it reads a file.
    AppendChunk(png, "IHDR", Header(image));
    AppendChunk(png, "IDAT", compressed);
    AppendChunk(png, "IEND", {});
    return png;
}
