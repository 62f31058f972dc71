#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "composition/GameApp.h"
#include "dressup/Doll.h"
#include "dressup/EquippableItem.h"
#include "dressup/EquippableItemGroup.h"
#include "dressup/GameDressUp.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr const char* DRESS_UP_SCENE = "GameDressUp";
constexpr const char* FIRST_DOLL = "Prefabs/Dolls/Doll_Mia";
constexpr int MAX_LOADING_FRAMES = 2000;

// A private data folder, so no run sees another's preferences.
class DataFolder {
public:
    DataFolder() {
        _path = std::filesystem::temp_directory_path() / ("dressup-bench-" + std::to_string(::getpid()) + "-" +
                                                         std::to_string(_counter++));
        std::filesystem::create_directories(_path);
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    static inline int _counter = 0;
    std::filesystem::path _path;
};

LaunchOptions HeadlessOptions(const DataFolder& data) {
    LaunchOptions options;
    options.headless = true;
    options.offline = true;
    options.dt = FRAME;
    options.dataDir = data.Path().string();
    options.logFile = (data.Path() / "bench.log").string();
    return options;
}

// Steps the loading scene until the dress-up scene has run its first frame.
bool RunUntilDressUp(World& world) {
    for (int frame = 0; frame < MAX_LOADING_FRAMES; ++frame) {
        world.Step(FRAME);
        if (world.Scenes().ActiveSceneName() == DRESS_UP_SCENE && world.FindObjectOfType<GameDressUp>() != nullptr) {
            world.Step(FRAME);
            return true;
        }
    }
    return false;
}

// A doll wearing the first item of every group.
bool DressFully(World& world) {
    auto* screen = world.FindObjectOfType<GameDressUp>();
    SceneObject* doll = world.FindTemplate(FIRST_DOLL);
    if (screen == nullptr || doll == nullptr) {
        return false;
    }
    screen->StartGameWithDoll(doll);
    if (screen->doll.Get() == nullptr) {
        return false;
    }
    for (const Ref<EquippableItemGroup>& group : screen->itemGroups) {
        if (group.Get() != nullptr && !group->items.empty() && group->items.front().Get() != nullptr) {
            screen->doll->EquipItem(group->items.front().Get());
        }
    }
    world.Step(FRAME);
    return true;
}

void BM_DressUpSceneFrameFullyDressed(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    DataFolder data;
    GameApp app(HeadlessOptions(data));
    if (!app.Start() || !RunUntilDressUp(app.GetWorld()) || !DressFully(app.GetWorld())) {
        state.SkipWithError("the dress-up scene could not be set up");
        return;
    }
    for (auto _ : state) {
        app.GetWorld().Step(FRAME);
    }
    state.counters["groups"] = static_cast<double>(app.GetWorld().FindObjectOfType<GameDressUp>()->itemGroups.size());
}
BENCHMARK(BM_DressUpSceneFrameFullyDressed)->Unit(benchmark::kMicrosecond);

// From nothing to the first frame of the dress-up scene, the loading screen's five seconds run on
// the manual clock, so this is the work of starting, not the wait.
void BM_StartToFirstDressUpFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    for (auto _ : state) {
        DataFolder data;
        GameApp app(HeadlessOptions(data));
        if (!app.Start() || !RunUntilDressUp(app.GetWorld())) {
            state.SkipWithError("the dress-up scene never opened");
            return;
        }
        app.Stop();
    }
}
BENCHMARK(BM_StartToFirstDressUpFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
