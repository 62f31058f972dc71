// Loading scenes built from templates that use templates. A chain of n templates creates about
// n²/2 files' worth of objects (each template holds a copy of the rest), a tree twice its top
// template; the time per created object should stay flat as chains get deeper and trees wider.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "composition/ComponentCatalog.h"
#include "platform/engine/core/ISceneSource.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/TextureLoader.h"
#include "platform/engine/serialize/AssetLoaders.h"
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
            node =
                R"({"name": "N)" + std::to_string(depth) + R"(")" + (node.empty() ? "" : R"(, "children": [)" + node + "]") + "}";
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
    state.counters["per_scene_object"] = benchmark::Counter(
        static_cast<double>(objects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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

// The game's dress-up scene with its real files, as the game builds it (every picture located and
// read, not decoded). At once: the whole build on the calling thread. In the background: only the
// main thread's share, the time inside the build's steps (the files are read and parsed on another
// thread meanwhile), which is what one frame of the switch carries.
void DressUpSceneBuild(benchmark::State& state, bool inBackground) {
    Log::SetStderrEnabled(false);
    Resources resources(std::filesystem::path(DRESSUP_SOURCE_DIR) / "resources");
    ComponentTypeRegistry types;
    ComponentCatalog::RegisterAll(types);
    double longestSteps = 0.0;  // each iteration's longest step, summed
    for (auto _ : state) {
        double longestStep = 0.0;
        auto world = World::CreateManual();
        TextureLoader textures(resources);
        AssetLoaders assets;
        assets.Register<Sprite>([&textures](const std::string& path) { return textures.LoadSprite(path); });
        SceneFileLoader loader(*world, resources, types);
        loader.SetAssetLoaders(&assets);
        std::chrono::duration<double> busy{0.0};
        std::optional<std::vector<std::unique_ptr<SceneObject>>> roots;
        auto start = std::chrono::steady_clock::now();
        if (inBackground) {
            std::unique_ptr<ISceneBuild> build = loader.BeginSceneBuild(*world, "GameDressUp");
            busy += std::chrono::steady_clock::now() - start;
            while (true) {
                auto step = std::chrono::steady_clock::now();
                bool done = build->Advance();
                std::chrono::duration<double> took = std::chrono::steady_clock::now() - step;
                busy += took;
                longestStep = std::max(longestStep, took.count());
                if (done) {
                    break;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));  // the rest of a frame
            }
            roots = build->TakeRoots();
        } else {
            roots = loader.BuildScene(*world, "GameDressUp");
            busy = std::chrono::steady_clock::now() - start;
        }
        if (!roots) {
            state.SkipWithError("the dress-up scene did not load");
            return;
        }
        state.SetIterationTime(busy.count());
        longestSteps += longestStep;
        state.PauseTiming();
        roots.reset();
        world->Shutdown();
        state.ResumeTiming();
    }
    if (inBackground) {
        state.counters["longest_step_ms"] =
            longestSteps * 1000.0 / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    }
}

void BM_DressUpSceneBuildAtOnce(benchmark::State& state) { DressUpSceneBuild(state, false); }
BENCHMARK(BM_DressUpSceneBuildAtOnce)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DressUpSceneBuildInBackground(benchmark::State& state) { DressUpSceneBuild(state, true); }
BENCHMARK(BM_DressUpSceneBuildInBackground)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
