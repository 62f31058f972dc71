// Loading scenes built from templates that use templates. A chain of n templates creates about
// n²/2 files' worth of objects (each template holds a copy of the rest), a tree twice its top
// template; the time per created object should stay flat as chains get deeper and trees wider.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"
#include "platform/engine/serialize/ComponentTypeRegistry.h"
#include "platform/engine/serialize/SceneFileLoader.h"
#include "platform/engine/services/Resources.h"

namespace {

class Folder {
public:
    Folder() : _path(std::filesystem::temp_directory_path() / ("dressup-bench-scenes-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path / "Prefabs");
        std::filesystem::create_directories(_path / "Scenes");
    }
    ~Folder() { std::filesystem::remove_all(_path); }
    void Write(const std::string& path, const std::string& text) const { std::ofstream(_path / (path + ".json")) << text; }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Prefabs/C0 holds C1 as a child, which holds C2 ...; each template is a chain of `perFile` objects.
void WriteChain(const Folder& folder, int templates, int perFile) {
    for (int level = 0; level < templates; ++level) {
        std::string inner = level + 1 < templates ? R"({"prefab": "Prefabs/C)" + std::to_string(level + 1) + R"("})" : "";
        std::string node = inner;
        for (int depth = perFile - 1; depth >= 0; --depth) {
            node = R"({"name": "N)" + std::to_string(depth) + R"(")" + (node.empty() ? "" : R"(, "children": [)" + node + "]") + "}";
        }
        folder.Write("Prefabs/C" + std::to_string(level), node);
    }
    folder.Write("Scenes/Chain", R"({"roots": [{"prefab": "Prefabs/C0"}]})");
}

// Prefabs/W0 holds two W1, each two W2 ...: 2^levels objects at the top.
void WriteTree(const Folder& folder, int levels) {
    folder.Write("Prefabs/W" + std::to_string(levels), R"({"name": "Leaf"})");
    for (int level = levels - 1; level >= 0; --level) {
        std::string below = R"({"prefab": "Prefabs/W)" + std::to_string(level + 1) + R"("})";
        folder.Write("Prefabs/W" + std::to_string(level), R"({"name": "N", "children": [)" + below + ", " + below + "]}");
    }
    folder.Write("Scenes/Tree", R"({"roots": [{"prefab": "Prefabs/W0"}]})");
}

void LoadScene(benchmark::State& state, const Folder& folder, const std::string& scene) {
    Log::SetStderrEnabled(false);
    Resources resources(folder.Path());
    ComponentTypeRegistry types;
    std::size_t objects = 0;
    for (auto _ : state) {
        auto world = World::CreateManual();
        SceneFileLoader loader(*world, resources, types);
        auto roots = loader.BuildScene(*world, scene);
        if (!roots) {
            state.SkipWithError("the scene did not load");
            return;
        }
        objects = 0;
        for (const auto& root : *roots) {
            std::vector<const SceneObject*> pending = {root.get()};
            while (!pending.empty()) {
                const SceneObject* object = pending.back();
                pending.pop_back();
                ++objects;
                for (const auto& child : object->Children()) {
                    pending.push_back(child.get());
                }
            }
        }
    }
    state.counters["scene_objects"] = static_cast<double>(objects);
    state.counters["per_scene_object"] = benchmark::Counter(static_cast<double>(objects), benchmark::Counter::kIsIterationInvariantRate |
                                                                                        benchmark::Counter::kInvert);
}

void BM_TemplateChain(benchmark::State& state) {
    Folder folder;
    WriteChain(folder, static_cast<int>(state.range(0)), 20);
    LoadScene(state, folder, "Chain");
}
BENCHMARK(BM_TemplateChain)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

void BM_TemplateTree(benchmark::State& state) {
    Folder folder;
    WriteTree(folder, static_cast<int>(state.range(0)));
    LoadScene(state, folder, "Tree");
}
BENCHMARK(BM_TemplateTree)->Arg(8)->Arg(10)->Arg(11)->Unit(benchmark::kMillisecond);

}  // namespace
