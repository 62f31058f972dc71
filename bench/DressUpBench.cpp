#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>

#include "composition/GameApp.h"
#include "composition/GameDisplay.h"
#include "dressup/Doll.h"
#include "dressup/DollBlink.h"
#include "dressup/DollReaction.h"
#include "dressup/EquippableItem.h"
#include "dressup/EquippableItemGroup.h"
#include "dressup/GameDressUp.h"
#include "dressup/PulseBySin.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/IRenderBackend.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/TextureLoader.h"

// Every allocation of the process is counted, so a benchmark can report how many a frame makes.
namespace {
std::atomic<long long> allocations{0};
}

// These replace the global allocator to count allocations; GCC, seeing malloc behind new and free
// behind delete once inlined, reports a mismatch that is not one.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr const char* DRESS_UP_SCENE = "GameDressUp";
constexpr const char* FIRST_DOLL = "Prefabs/Dolls/Doll_Mia";
constexpr int MAX_LOADING_FRAMES = 2000;
constexpr double MIB = 1024.0 * 1024.0;

// A private data folder, so no run sees another's preferences.
class DataFolder {
public:
    DataFolder() {
        _path = std::filesystem::temp_directory_path() /
                ("dressup-bench-" + std::to_string(::getpid()) + "-" + std::to_string(_counter++));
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
    options.resources = std::string(DRESSUP_SOURCE_DIR) + "/resources";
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

// Starts the game and brings it to the dress-up scene with a fully dressed doll; false, with the
// benchmark marked as failed, when that cannot be done.
bool StartFullyDressed(benchmark::State& state, GameApp& app) {
    if (!app.Start() || !RunUntilDressUp(app.GetWorld()) || !DressFully(app.GetWorld())) {
        state.SkipWithError("the dress-up scene could not be set up");
        return false;
    }
    return true;
}

enum class FrameKind { Steady, Still, Changing, Read };

// Stops everything that moves on its own (the lock's pulse, the doll's blink and breath, pulsing
// elements), so that a frame changes nothing on screen.
void StopIdleLife(World& world) {
    for (Animator* animator : world.FindObjectsOfType<Animator>()) {
        animator->SetEnabled(false);
    }
    for (DollBlink* blink : world.FindObjectsOfType<DollBlink>()) {
        blink->SetEnabled(false);
    }
    for (PulseBySin* pulse : world.FindObjectsOfType<PulseBySin>()) {
        pulse->SetEnabled(false);
    }
    for (DollReaction* reaction : world.FindObjectsOfType<DollReaction>()) {
        reaction->breathDepth = 0.0f;
    }
}

// One frame of the dress-up scene with a fully dressed doll on the headless backend: as it stands
// (only what animates by itself changes), with that stopped too (nothing changes), with the doll
// moved a little every frame but nobody reading the pixels, or moved and read back every time
// (what a screenshot costs). Counters: heap allocations, scene tree changes and frames drawn per
// frame.
void DressUpFrame(benchmark::State& state, FrameKind kind) {
    Log::SetStderrEnabled(false);
    DataFolder data;
    GameApp app(HeadlessOptions(data));
    if (!StartFullyDressed(state, app)) {
        return;
    }
    World& world = app.GetWorld();
    Transform& doll = world.FindObjectOfType<GameDressUp>()->doll->GetTransform();
    Vector3 home = doll.Position();
    RenderSystem& render = app.Display().Renderer();
    if (kind == FrameKind::Still) {
        StopIdleLife(world);
    }
    for (int warm = 0; warm < 120; ++warm) {
        world.Step(FRAME);  // storage grows to its steady size
    }
    long long frames = 0;
    long long drawnBefore = render.DrawnFrames();
    long long allocationsBefore = allocations.load();
    std::uint64_t treeBefore = world.TreeVersion();
    for (auto _ : state) {
        if (kind == FrameKind::Changing || kind == FrameKind::Read) {
            doll.SetPosition(home + Vector3((frames % 2 == 0) ? 0.01f : 0.0f, 0.0f, 0.0f));
        }
        world.Step(FRAME);
        if (kind == FrameKind::Read) {
            benchmark::DoNotOptimize(app.Display().Backend().ReadPixels());
        }
        ++frames;
    }
    double count = static_cast<double>(std::max<long long>(frames, 1));
    state.counters["allocations_per_frame"] = static_cast<double>(allocations.load() - allocationsBefore) / count;
    state.counters["tree_changes_per_frame"] = static_cast<double>(world.TreeVersion() - treeBefore) / count;
    state.counters["drawn_per_frame"] = static_cast<double>(render.DrawnFrames() - drawnBefore) / count;
    state.counters["groups"] = static_cast<double>(world.FindObjectOfType<GameDressUp>()->itemGroups.size());
    state.counters["decoded_MiB"] = static_cast<double>(app.Display().Textures().DecodedBytes()) / MIB;
}

void BM_DressUpSceneFrameFullyDressed(benchmark::State& state) { DressUpFrame(state, FrameKind::Steady); }
BENCHMARK(BM_DressUpSceneFrameFullyDressed)->Unit(benchmark::kMicrosecond);
// Nothing on screen changes (the idle life stopped): what a frame costs that draws nothing.
void BM_DressUpSceneFrameStill(benchmark::State& state) { DressUpFrame(state, FrameKind::Still); }
BENCHMARK(BM_DressUpSceneFrameStill)->Unit(benchmark::kMicrosecond);
// Something on screen changes every frame; nothing reads the pixels, so nothing is rasterised.
void BM_DressUpSceneFrameChangedNobodyReads(benchmark::State& state) { DressUpFrame(state, FrameKind::Changing); }
BENCHMARK(BM_DressUpSceneFrameChangedNobodyReads)->Unit(benchmark::kMicrosecond);
// The same change, every frame read back as a capture each frame would: the rasteriser's cost
// for the part that changed.
void BM_DressUpSceneFrameRead(benchmark::State& state) { DressUpFrame(state, FrameKind::Read); }
BENCHMARK(BM_DressUpSceneFrameRead)->Unit(benchmark::kMicrosecond);

// A long session: every item of every group worn in turn for a third of a second, each look read
// back (so its pictures are decoded). Counters: decoded picture bytes at the end and at most, with
// the budget past which pictures not shown lately are let go, or with none.
void TryEveryItem(benchmark::State& state, std::size_t budget) {
    Log::SetStderrEnabled(false);
    DataFolder data;
    GameApp app(HeadlessOptions(data));
    if (!StartFullyDressed(state, app)) {
        return;
    }
    World& world = app.GetWorld();
    GameDressUp& screen = *world.FindObjectOfType<GameDressUp>();
    TextureLoader& textures = app.Display().Textures();
    app.Display().Renderer().SetPictureCache(&textures, budget);
    std::size_t peak = 0;
    int worn = 0;
    for (auto _ : state) {
        for (const Ref<EquippableItemGroup>& group : screen.itemGroups) {
            if (group.Get() == nullptr) {
                continue;
            }
            for (const Ref<EquippableItem>& item : group->items) {
                if (item.Get() == nullptr) {
                    continue;
                }
                screen.doll->EquipItem(item.Get());
                for (int frame = 0; frame < 20; ++frame) {
                    world.Step(FRAME);
                }
                benchmark::DoNotOptimize(app.Display().Backend().ReadPixels());
                peak = std::max(peak, textures.DecodedBytes());
                ++worn;
            }
        }
    }
    state.counters["items_worn"] = worn;
    state.counters["decoded_MiB_end"] = static_cast<double>(textures.DecodedBytes()) / MIB;
    state.counters["decoded_MiB_peak"] = static_cast<double>(peak) / MIB;
}

void BM_DressUpTryEveryItem(benchmark::State& state) { TryEveryItem(state, TextureLoader::DECODED_BUDGET_BYTES); }
BENCHMARK(BM_DressUpTryEveryItem)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_DressUpTryEveryItemKeepingAllPixels(benchmark::State& state) {
    TryEveryItem(state, std::numeric_limits<std::size_t>::max());
}
BENCHMARK(BM_DressUpTryEveryItemKeepingAllPixels)->Unit(benchmark::kMillisecond)->Iterations(1);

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
