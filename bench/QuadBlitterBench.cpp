/*
 * Times software blitting of one quad into an off-screen SDL surface. The three registered cases
 * differ only in tint and in whether a picture is sampled, and all go through one shared routine
 * that prepares everything before the timed loop, so an iteration holds just the draw.
 */
#include <cstdint>
#include <memory>

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "platform/engine/render/QuadBlitter.h"

namespace {

constexpr int SIDE = 256;

// Opaque inside a circle, a soft edge around it, clear in the corners: a typical sprite.
RgbaImage Picture() {
    RgbaImage image;
    image.width = SIDE;
    image.height = SIDE;
    image.pixels.resize(static_cast<std::size_t>(SIDE) * SIDE * 4);
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            int dx = x - SIDE / 2, dy = y - SIDE / 2;
            int distance = dx * dx + dy * dy;
            // Compares squared distances, so no square root is needed: dx = 110, dy = 0 gives
            // 12100, between 10000 and 14400, hence alpha 128.
            std::uint8_t alpha = distance < 100 * 100 ? 255 : distance < 120 * 120 ? 128 : 0;
            std::uint8_t* texel = &image.pixels[(static_cast<std::size_t>(y) * SIDE + x) * 4];
            texel[0] = static_cast<std::uint8_t>(x);
            texel[1] = static_cast<std::uint8_t>(y);
            texel[2] = 90;
            texel[3] = alpha;
        }
    }
    return image;
}

// One 300 x 300 quad scaled from the 256 x 256 picture into a window-like XRGB surface, plain or
// tinted translucent; the counter is the target pixels covered per second.
void Blit(benchmark::State& state, Color tint, bool picture) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> target(
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888), &SDL_FreeSurface);
    RgbaImage image = Picture();
    QuadBlitter blitter;
    QuadBlitter::Quad quad;
    // A null image leaves the quad with its tint alone. The quad only points at the picture, which
    // must outlive the loop.
    quad.image = picture ? &image : nullptr;
    // The fractional edges keep the quad off whole pixel boundaries, while its size stays 300 by
    // 300.
    quad.left = 100.3f;
    quad.top = 200.6f;
    quad.right = 400.3f;
    quad.bottom = 500.6f;
    quad.u1 = SIDE;
    quad.v1 = SIDE;
    quad.tint = tint;
    SDL_Rect clip{0, 0, 540, 960};
    for (auto _ : state) {
        blitter.Draw(*target, quad, clip);
        benchmark::ClobberMemory();
    }
    // The library multiplies this per-iteration value by the iteration count and divides by the
    // elapsed time.
    state.counters["pixels"] = benchmark::Counter(300.0 * 300.0, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BlitPicturePlain(benchmark::State& state) { Blit(state, Color::White(), true); }
BENCHMARK(BM_BlitPicturePlain)->Unit(benchmark::kMicrosecond);

void BM_BlitPictureTinted(benchmark::State& state) { Blit(state, Color(1.0f, 0.8f, 0.6f, 0.7f), true); }
BENCHMARK(BM_BlitPictureTinted)->Unit(benchmark::kMicrosecond);

void BM_BlitColourOpaque(benchmark::State& state) { Blit(state, Color(0.3f, 0.4f, 0.5f, 1.0f), false); }
BENCHMARK(BM_BlitColourOpaque)->Unit(benchmark::kMicrosecond);

}  // namespace
