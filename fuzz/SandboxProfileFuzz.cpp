#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/json/JsonReader.h"
#include "platform/sandbox/SandboxAdProfile.h"
#include "platform/sandbox/SandboxProfileSet.h"
#include "platform/ump/UmpProfile.h"

// Profiles come from testers' files and the command line: any bytes are read or refused with a
// reason, never a crash. The first line of the input is also tried as a --sandbox-set override.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonParseResult parsed = JsonReader::Parse(text, "fuzz");
    if (parsed.Ok()) {
        SandboxAdProfile ad = SandboxAdProfile::Read(*parsed.value, "fuzz");
        UmpProfile ump = UmpProfile::Read(*parsed.value, "fuzz");
        (void)ump;
        for (const auto& kind : ad.kinds) {
            if (ad.error.empty() && (kind.errors.empty() || !(kind.fill >= 0.0 && kind.fill <= 1.0))) {
                __builtin_trap();  // an accepted profile is one a network can draw from
            }
        }
        SandboxProfileSet set;
        set.Put("gma", SandboxProfileSet::Profile{*parsed.value, "fuzz", ""});
        set.LayOver(*parsed.value, "fuzz");
    }
    std::string_view line = text.substr(0, text.find('\n'));
    SandboxProfileSet set;
    set.Put("gma", SandboxProfileSet::Profile{nlohmann::json{{"ads", {{"rewarded", {{"fill", 1}}}}}}, "fuzz", ""});
    bool applied = set.ApplyOverride(line);
    if (applied != set.Errors().empty()) {
        __builtin_trap();  // an override either applies or says why
    }
    return 0;
}
