/*
 * Measures a frame of a synthetic 2D scene, either as draw list building alone or with software
 * rasterising and pixel readback as well. One shared routine wires the services, fills a manually
 * created world, optionally adds interface elements, and then loops over the frame work. The world
 * is never stepped; the render system turns its contents into a draw list, which the backend
 * consumes. Memory counters come from the process-wide peak, so they carry over from one benchmark
 * to the next.
 */
#include <sys/resource.h>

#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include <benchmark/benchmark.h>

#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/NullRenderBackend.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/ScreenCapture.h"
#include "platform/engine/render/ScreenDrawables.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextRasterizer.h"
#include "tests/support/BindingResolver.h"

namespace {

constexpr int SPRITES = 300;
constexpr int UI_ELEMENTS = 100;  // every fourth a Text label, the others Images

using BenchResolver = dressup_test::BindingResolver;

// Linux gives ru_maxrss in kilobytes. It is a high-water mark that never falls, even after memory
// is freed.
long PeakRssKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void AddInterface(World& world) {
    SceneObject& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    for (int i = 0; i < UI_ELEMENTS; ++i) {
        SceneObject& object = world.CreateObject("Element" + std::to_string(i), &canvasObject);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({0.0f, 0.0f});
        rect.SetSizeDelta({100.0f, 40.0f});
        // Five columns, with the row from integer division: i = 7 is column 2, row 1, so the
        // position is (270, 75).
        rect.SetAnchoredPosition({60.0f + static_cast<float>(i % 5) * 105.0f, 30.0f + static_cast<float>(i / 5) * 45.0f});
        if (i % 4 == 0) {
            auto& text = object.AddComponent<Text>();
            text.SetText("Label " + std::to_string(i));
            text.SetFontSize(20);
        } else {
            auto& image = object.AddComponent<Image>();
            image.SetColor(Color(0.2f + static_cast<float>(i % 7) * 0.1f, 0.5f, 0.8f, 0.9f));
        }
    }
}

std::shared_ptr<const Texture> MakeTexture(int index) {
    RgbaImage image;
    image.width = 64;
    image.height = 64;
    // Fills all four channels with one value, alpha included, so these textures are translucent.
    // Indices 0 to 9 give 40 to 220; from index 11 on the sum passes 255 and the cast would wrap.
    image.pixels.assign(64 * 64 * 4, static_cast<std::uint8_t>(40 + index * 20));
    return std::make_shared<const Texture>(std::move(image), "bench" + std::to_string(index));
}

// One rendered frame of 300 sprites over 10 textures in the offscreen backend at 540x960, with a
// canvas of 100 interface elements when `withInterface`. The peak resident size grown while the
// scene is built and drawn is reported as a counter.
void Run(benchmark::State& state, bool draw, bool withInterface = false) {
    // Google Benchmark calls this several times; growth is over the process before the first scene.
    static const long peakBefore = PeakRssKilobytes();
    Screen screen;
    ScreenDrawables drawables;
    ScreenCapture capture;
    Input input;
    TextRasterizer rasterizer;
    BenchResolver resolver;
    // The resolver is bound and handed to the world before any object exists, so components added
    // later can have these services resolved. It refers to locals declared ahead of the world,
    // which therefore outlive it.
    resolver.Bind(screen);
    resolver.Bind(drawables);
    resolver.Bind(input);
    resolver.Bind(rasterizer);
    auto world = World::CreateManual();
    world->SetInstanceResolver(&resolver);
    NullRenderBackend backend(screen.Width(), screen.Height());
    RenderSystem system(*world, screen, drawables, backend, capture);
    world->CreateObject("Camera").AddComponent<Camera>();
    std::vector<std::shared_ptr<const Sprite>> sprites;
    for (int i = 0; i < 10; ++i) {
        sprites.push_back(Sprite::Create(MakeTexture(i)));
    }
    for (int i = 0; i < SPRITES; ++i) {
        SceneObject& object = world->CreateObject("Sprite" + std::to_string(i));
        // Fifteen sprites to a row: i = 47 is column 2, row 3, giving x = -1.8, y = -3.15 and
        // depth 5.
        object.GetTransform().SetPosition(
            {static_cast<float>(i % 15) * 0.35f - 2.5f, static_cast<float>(i / 15) * 0.45f - 4.5f, static_cast<float>(i % 7)});
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(sprites[static_cast<std::size_t>(i % 10)]);
        // Order repeats every 3 sprites and texture every 10, so neighbours in creation order
        // differ in both and the sort has real work to do.
        renderer.SetSortingOrder(i % 3);
    }
    if (withInterface) {
        AddInterface(*world);
    }
    // Kept outside the loop so that one list serves every iteration and its last contents can
    // still be counted afterwards.
    DrawList list;
    for (auto _ : state) {
        if (draw) {
            // The whole frame rasterised and read, as a screenshot would have it.
            system.BuildDrawList(list);
            backend.Draw(list, Color::Black());
            // Consuming the pixels keeps the readback from being optimised away.
            benchmark::DoNotOptimize(backend.ReadPixels());
        } else {
            system.BuildDrawList(list);
            benchmark::DoNotOptimize(list.Commands().size());
        }
    }
    state.counters["draw_commands"] = static_cast<double>(list.Commands().size());
    state.counters["peak_rss_kb"] = static_cast<double>(PeakRssKilobytes());
    // The baseline is taken once per process, so this includes growth caused by scenes that ran
    // earlier, not just this one.
    state.counters["peak_rss_growth_kb"] = static_cast<double>(PeakRssKilobytes() - peakBefore);
    // Shut down explicitly while the render system and backend still exist; as later locals they
    // would otherwise be destroyed before the world.
    world->Shutdown();
}

void BM_RenderFrame300Sprites(benchmark::State& state) { Run(state, true); }
// Sorting and transforming alone, without the software rasteriser.
void BM_BuildDrawList300Sprites(benchmark::State& state) { Run(state, false); }
// The target scene: 300 sprites and 100 interface elements (75 Images, 25 Text labels).
void BM_RenderFrame300Sprites100Ui(benchmark::State& state) { Run(state, true, true); }
// Benchmarks run in registration order by default, so the largest scene goes first and sets the
// peak that the later two report.
BENCHMARK(BM_RenderFrame300Sprites100Ui)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrame300Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildDrawList300Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace
