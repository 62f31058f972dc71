#include "platform/engine/render/PngCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/render/PngEncoder.h"
#include "tests/support/LogCapture.h"

namespace {

void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// The signature and an IHDR chunk; enough for the header check, which runs before any decoding.
std::vector<std::uint8_t> Header(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth, std::uint8_t colorType) {
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    AppendBigEndian(bytes, 13);
    bytes.insert(bytes.end(), {'I', 'H', 'D', 'R'});
    AppendBigEndian(bytes, width);
    AppendBigEndian(bytes, height);
    bytes.insert(bytes.end(), {bitDepth, colorType, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

TEST(PngCodecTest, TheHeaderBoundsTheDecodedBytesNotOnlyTheSides) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;  // empty when accepted
    };
    const std::vector<Case> cases = {
        {"largest 8-bit RGBA", Header(4096, 4096, 8, 6), ""},
        {"16-bit grey", Header(4096, 4096, 16, 0), ""},
        {"16-bit RGBA", Header(4096, 4096, 16, 6), "would decode to 134217728 bytes (16-bit channels)"},
        {"16-bit RGB", Header(4096, 4096, 16, 2), "would decode to 100663296 bytes"},
        {"too wide", Header(4097, 1, 8, 6), "outside 1..4096"},
        {"empty", Header(0, 10, 8, 6), "outside 1..4096"},
        {"not a PNG", std::vector<std::uint8_t>(40, 'x'), "not a PNG file"},
    };
    for (const Case& test : cases) {
        int width = 0;
        int height = 0;
        std::string reason;
        bool accepted = PngCodec::ReadHeader(test.bytes, width, height, reason);
        EXPECT_EQ(accepted, std::string(test.reason).empty()) << test.what << ": " << reason;
        EXPECT_NE(reason.find(test.reason), std::string::npos) << test.what << ": " << reason;
    }
    LogCapture log;
    EXPECT_FALSE(PngCodec::Decode(Header(4096, 4096, 16, 6), "Sprites/Huge"));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Picture 'Sprites/Huge' cannot be used: it would decode to"), std::string::npos)
        << log.Errors()[0];
}

// A 3×2 picture with every alpha level the decoder must keep as it is (not premultiplied).
RgbaImage Sample() {
    RgbaImage image;
    image.width = 3;
    image.height = 2;
    image.pixels = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40, 200, 100, 50, 1, 7, 7, 7, 255};
    return image;
}

// `chunk` (type and data) inserted after the header chunk, with `crc` in place of its checksum.
// The chunk is sized once and written in place: GCC 12 at -O3 misreads a small vector's growth as
// an overflow (-Wstringop-overflow).
std::vector<std::uint8_t> WithChunkAfterHeader(std::vector<std::uint8_t> png, const std::string& type, const std::string& data,
                                               std::uint32_t crc) {
    std::vector<std::uint8_t> chunk(4 + type.size() + data.size() + 4);
    auto bigEndian = [&chunk](std::size_t at, std::uint32_t value) {
        for (std::size_t i = 0; i < 4; ++i) {
            chunk[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
        }
    };
    bigEndian(0, static_cast<std::uint32_t>(data.size()));
    std::copy(type.begin(), type.end(), chunk.begin() + 4);
    std::copy(data.begin(), data.end(), chunk.begin() + 4 + static_cast<std::ptrdiff_t>(type.size()));
    bigEndian(chunk.size() - 4, crc);
    png.insert(png.begin() + 8 + 25, chunk.begin(), chunk.end());
    return png;
}

TEST(PngCodecTest, DecodesWhatTheEncoderWroteAndLogsTheDecodersOwnWarningsWithTheName) {
    std::optional<std::vector<std::uint8_t>> png = PngEncoder::Encode(Sample());
    ASSERT_TRUE(png);
    {
        LogCapture log;
        std::optional<RgbaImage> decoded = PngCodec::Decode(*png, "Sprites/Sample");
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, 3);
        EXPECT_EQ(decoded->height, 2);
        EXPECT_EQ(decoded->pixels, Sample().pixels);
        EXPECT_TRUE(log.Warnings().empty());
        EXPECT_TRUE(log.Errors().empty());
    }
    // A text chunk with a wrong checksum is dropped with a warning from the decoder; before, that
    // warning went to standard error with no file named.
    LogCapture log;
    std::optional<RgbaImage> decoded =
        PngCodec::Decode(WithChunkAfterHeader(*png, "tEXt", "Comment", 0xDEADBEEF), "Sprites/Sample");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, Sample().pixels);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.Warnings()[0].rfind("Picture 'Sprites/Sample': ", 0), 0u) << log.Warnings()[0];
}

TEST(PngCodecTest, DamagedImageDataIsOneErrorNamingThePicture) {
    std::optional<std::vector<std::uint8_t>> png = PngEncoder::Encode(Sample());
    ASSERT_TRUE(png);
    // The first byte of the compressed stream of IDAT (signature 8, IHDR 25, IDAT length and type 8).
    (*png)[8 + 25 + 8] ^= 0xFF;
    LogCapture log;
    EXPECT_FALSE(PngCodec::Decode(*png, "Sprites/Broken"));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0].rfind("Picture 'Sprites/Broken' could not be decoded: ", 0), 0u) << log.Errors()[0];
}

}  // namespace
