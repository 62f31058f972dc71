#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/core/AppConfigReader.h"
#include "platform/engine/serialize/LoadError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        AppConfigReader::Parse(text, "fuzz");
    } catch (const LoadError&) {
        // Rejected with a message is the expected outcome for most inputs.
    }
    return 0;
}
