#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/screenshot/PictureGallery.h"

// user-dirs.dirs is the user's file and the product name is data: any bytes give an absolute
// folder or none, and one segment that stays inside its folder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::filesystem::path folder = PictureGallery::ParseUserDirs(text, "/home/fuzz");
    if (!folder.empty() && !folder.is_absolute()) {
        __builtin_trap();
    }
    std::string segment = PictureGallery::SafeSegment(text);
    if (segment.empty() || segment == "." || segment == ".." || segment.find('/') != std::string::npos ||
        segment.find('\0') != std::string::npos || segment.size() > PictureGallery::MAX_SEGMENT_BYTES) {
        __builtin_trap();
    }
    return 0;
}
