#include <benchmark/benchmark.h>

#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/NullRenderBackend.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/ScreenCapture.h"
#include "platform/engine/render/ScreenDrawables.h"
#include "platform/engine/render/SpriteRenderer.h"

namespace {

constexpr int SPRITES = 300;

std::shared_ptr<const Texture> MakeTexture(int index) {
    RgbaImage image;
    image.width = 64;
    image.height = 64;
    image.pixels.assign(64 * 64 * 4, static_cast<std::uint8_t>(40 + index * 20));
    return std::make_shared<const Texture>(std::move(image), "bench" + std::to_string(index));
}

// One rendered frame of 300 sprites over 10 textures in the offscreen backend at 540x960.
// Interface elements (100 in the target scene) join through ScreenDrawables once canvases draw.
void Run(benchmark::State& state, bool draw) {
    auto world = World::CreateManual();
    Screen screen;
    ScreenDrawables drawables;
    ScreenCapture capture;
    NullRenderBackend backend(screen.Width(), screen.Height());
    RenderSystem system(*world, screen, drawables, backend, capture);
    world->CreateObject("Camera").AddComponent<Camera>();
    std::vector<std::shared_ptr<const Sprite>> sprites;
    for (int i = 0; i < 10; ++i) {
        sprites.push_back(Sprite::Create(MakeTexture(i)));
    }
    for (int i = 0; i < SPRITES; ++i) {
        SceneObject& object = world->CreateObject("Sprite" + std::to_string(i));
        object.GetTransform().SetPosition({static_cast<float>(i % 15) * 0.35f - 2.5f, static_cast<float>(i / 15) * 0.45f - 4.5f,
                                           static_cast<float>(i % 7)});
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(sprites[static_cast<std::size_t>(i % 10)]);
        renderer.SetSortingOrder(i % 3);
    }
    DrawList list;
    for (auto _ : state) {
        if (draw) {
            system.RenderFrame();
            benchmark::DoNotOptimize(system.LastDrawList().Commands().size());
        } else {
            system.BuildDrawList(list);
            benchmark::DoNotOptimize(list.Commands().size());
        }
    }
}

void BM_RenderFrame300Sprites(benchmark::State& state) { Run(state, true); }
// Sorting and transforming alone, without the software rasteriser.
void BM_BuildDrawList300Sprites(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_RenderFrame300Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildDrawList300Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace
