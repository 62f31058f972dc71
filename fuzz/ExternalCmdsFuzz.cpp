/*
 * Drives the page-facing code with fuzzer bytes: the first byte picks an entry point, the second
 * picks one of four routes, and the rest is the argument. Two routes send a message to the
 * service, as a number or as text; the others call the command parser and the page script parser
 * directly. The world and its service are built on the first usable input and kept, so state left
 * by one input is met by the next.
 */
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/services/NoHostingPage.h"
#include "platform/engine/services/PageMessenger.h"
#include "platform/engine/services/ScriptedHostingPage.h"
#include "webbridge/ExternalCmdsService.h"

namespace {

// Picked by the first byte modulo nine, so byte 10 gives index 1. Adding or reordering names
// changes what saved inputs reach.
constexpr std::array<std::string_view, 9> ENTRY_POINTS = {"Recieve",
                                                          "SetCurrentLanguage",
                                                          "SetDomain",
                                                          "OnAdsRewardFailed",
                                                          "SetUserAutentificatedState",
                                                          "OnAutentificationClose",
                                                          "SetRateAvailiableState",
                                                          "Unknown",
                                                          ""};

// The page is declared before the world so that it is destroyed after it, since the service living
// in that world was constructed with the page. The service pointer is not owned here.
struct Bridge {
    Bridge() : world(World::CreateManual()) {
        service = &world->CreateObject(ExternalCmdsService::OBJECT_NAME).AddComponent<ExternalCmdsService>();
        service->Construct(page);
        // Asked once up front, so messages meet a service that has already received these
        // requests.
        service->GetAutentificationState([](bool) {});
        service->TryToLogin([](bool) {});
        service->GetRateAvailiableState([](bool) {});
    }
    NoHostingPage page;
    std::unique_ptr<World> world;
    ExternalCmdsService* service = nullptr;
};

}  // namespace

// Everything a hosting page sends is outside input: any entry point with any argument, and any
// page script, must be handled or refused, never crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Bridge bridge;
    // Both selector bytes are needed; with exactly two, the text is empty and the number stays 0.
    if (size < 2) {
        return 0;
    }
    std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    std::string_view entryPoint = ENTRY_POINTS[data[0] % ENTRY_POINTS.size()];
    switch (data[1] % 4) {
        case 0: {
            double number = 0.0;
            // Copied because the bytes may be unaligned or fewer than a double needs; bytes not
            // supplied stay zero. The result can be any double, including NaN and infinity.
            std::memcpy(&number, data + 2, std::min(sizeof(number), size - 2));
            PageMessenger::SendMessage(*bridge.world, ExternalCmdsService::OBJECT_NAME, entryPoint, number);
            break;
        }
        case 1: PageMessenger::SendMessage(*bridge.world, ExternalCmdsService::OBJECT_NAME, entryPoint, std::string(text)); break;
        case 2:
            if (auto id = ExternalCmdsService::ParseCmd(text); id && EnumName(*id).empty()) {
                __builtin_trap();  // a parsed id always names a notification
            }
            break;
        default: {
            std::string error;
            bool parsed = ScriptedHostingPage::Parse(text, "fuzz", error).has_value();
            // Traps on a success that carries an error and on a refusal without one.
            if (parsed != error.empty()) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
