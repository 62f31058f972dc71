// libFuzzer entry: a scene and three templates that may refer to one another and to themselves
// ("prefab": "Prefabs/F1"), split from one input at each line "----". Loading must end in objects
// or a LoadError, never a crash, a hang or unbounded growth, whatever the references.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/core/World.h"
#include "platform/engine/serialize/ComponentTypeRegistry.h"
#include "platform/engine/serialize/LoadError.h"
#include "platform/engine/serialize/SceneFileLoader.h"
#include "platform/engine/services/Resources.h"

namespace {

constexpr int TEMPLATE_FILES = 3;
constexpr std::string_view SEPARATOR = "\n----\n";

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = fuzz_support::FolderOfThisProcess("templates");
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::QuietLog();
    const ComponentTypeRegistry& types = fuzz_support::AllComponentTypes();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view scene = input.substr(0, input.find(SEPARATOR));
    input.remove_prefix(std::min(input.size(), scene.size() + SEPARATOR.size()));
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder() / "Prefabs");
    for (int index = 0; index < TEMPLATE_FILES; ++index) {
        std::string_view part = input.substr(0, input.find(SEPARATOR));
        input.remove_prefix(std::min(input.size(), part.size() + SEPARATOR.size()));
        std::ofstream(Folder() / "Prefabs" / ("F" + std::to_string(index) + ".json"), std::ios::binary)
            .write(part.data(), static_cast<std::streamsize>(part.size()));
    }
    const Resources resources(Folder());
    auto world = World::CreateManual();
    SceneFileLoader loader(*world, resources, types);
    try {
        auto roots = loader.ParseScene(scene, "Scenes/Fuzz");
        for (auto& root : roots) {
            world->AddRoot(std::move(root), world->ActiveScene());
        }
        world->Step(0.016);
    } catch (const LoadError&) {
    }
    return 0;
}
