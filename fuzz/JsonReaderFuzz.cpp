// libFuzzer entry: JsonReader must answer every input without crashing, and whatever it accepts
// must survive a dump and re-parse unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/json/JsonKeys.h"
#include "platform/json/JsonReader.h"

namespace {

constexpr std::size_t MAX_INPUT_BYTES = 64 * 1024;
constexpr int MAX_DEPTH = 32;

// Dumps the value, parses the dump and traps unless an equal value comes back. The byte limit is
// taken from the dump because it can be longer than the input, while the depth limit can stay, as
// dumping adds no nesting.
void CheckRoundTrip(const nlohmann::json& value) {
    std::string dumped = value.dump();
    JsonLimits relaxed;
    relaxed.maxBytes = dumped.size();
    relaxed.maxDepth = MAX_DEPTH;
    JsonParseResult again = JsonReader::Parse(dumped, "fuzz/round-trip", relaxed);
    if (!again.Ok() || *again.value != value) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonLimits limits;
    limits.maxBytes = MAX_INPUT_BYTES;
    limits.maxDepth = MAX_DEPTH;
    JsonParseResult result = JsonReader::Parse(text, "fuzz/input", limits);
    // True for a success with an error text and for a failure without one; both break the
    // contract.
    if (result.Ok() == !result.error.empty()) {
        __builtin_trap();
    }
    if (!result.Ok()) {
        return 0;
    }
    // The result is ignored: the lookup only has to survive whatever kind of value was parsed.
    JsonKeys::FindMember(*result.value, "Version");
    CheckRoundTrip(*result.value);
    return 0;
}
