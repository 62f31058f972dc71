#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/render/RgbaImage.h"

// RGBA pictures into PNG bytes in memory, with zlib alone: no library state is shared, so it
// may run on any thread at the same time as the main thread decodes pictures.
class PngEncoder final {
public:
    PngEncoder() = delete;

    // Nothing when the picture is empty, its pixels are short, or compression fails.
    static std::optional<std::vector<std::uint8_t>> Encode(const RgbaImage& image);
};
