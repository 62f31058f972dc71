#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/render/PngCodec.h"

// Headers of any size are checked; only pictures of at most MAX_FUZZ_PIXELS are decoded, so each
// run stays fast and inside the fuzzer's memory limit while decoding still meets hostile data.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::QuietLog();
    constexpr long long MAX_FUZZ_PIXELS = 1024LL * 1024LL;
    std::span<const std::uint8_t> bytes(data, size);
    int width = 0;
    int height = 0;
    std::string reason;
    if (!PngCodec::ReadHeader(bytes, width, height, reason)) {
        return 0;
    }
    if (static_cast<long long>(width) * height > MAX_FUZZ_PIXELS) {
        return 0;
    }
    auto image = PngCodec::Decode(bytes, "fuzz.png");
    if (image && (image->width != width || image->height != height)) {
        __builtin_trap();  // the header and the decoded picture must agree
    }
    return 0;
}
