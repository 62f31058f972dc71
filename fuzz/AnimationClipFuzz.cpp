#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/anim/AnimationFileReader.h"

// Feeds the bytes as a clip, and as a controller whose every clip is the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::QuietLog();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto clip = AnimationFileReader::ParseClip(text, "fuzz");
    if (clip.clip) {
        for (const AnimationCurve& curve : clip.clip->curves) {
            (void)curve.Sample(clip.clip->LocalTime(0.37f));
        }
    }
    auto controller = AnimationFileReader::ParseController(
        text, "fuzz", [text](const std::string&) { return std::optional<std::string>(std::string(text)); });
    (void)controller;
    return 0;
}
