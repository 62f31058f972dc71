#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ads/core/InfoFile.h"

// The priority file comes from the network: any bytes must parse or be refused, never crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    InfoFile file;
    std::string error;
    bool parsed = InfoFile::TryParse(text, file, &error, "fuzz");
    if (parsed != error.empty()) {
        // A refusal always says why, and an accepted file has no error.
        __builtin_trap();
    }
    return 0;
}
