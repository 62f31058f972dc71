/*
 * Feeds raw bytes to the scene loader as scene text, adds the roots it returns to a fresh world
 * and steps that world once. A LoadError is a normal outcome here; any other exception ends the
 * run.
 */
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/core/World.h"
#include "platform/engine/serialize/ComponentTypeRegistry.h"
#include "platform/engine/serialize/LoadError.h"
#include "platform/engine/serialize/SceneFileLoader.h"
#include "platform/engine/services/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::QuietLog();
    const ComponentTypeRegistry& types = fuzz_support::AllComponentTypes();
    static const Resources resources(std::filesystem::temp_directory_path() / "dressup-fuzz-empty-resources");
    auto world = World::CreateManual();
    SceneFileLoader loader(*world, resources, types);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto roots = loader.ParseScene(text, "fuzz");
        for (auto& root : roots) {
            world->AddRoot(std::move(root), world->ActiveScene());
        }
        // One step runs the loaded objects, so input that parses but breaks later is reached too.
        world->Step(0.016);
    } catch (const LoadError&) {
    }
    return 0;
}
