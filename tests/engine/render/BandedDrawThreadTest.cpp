/*
 * Checks that splitting drawing work over threads changes neither how often a part runs nor a
 * single pixel of the result. The first test counts the runs of each part handed to BandWorkers.
 * The second builds one list of commands, draws it into an SDL surface with and without band
 * threads, and compares the copied bytes. A turned quad is added in one round to cover the case
 * where the drawer does not use bands.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/engine/render/BandWorkers.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/SdlDrawer.h"

namespace banded_draw_thread_test {

TEST(BandWorkersThread, EveryPartRunsOnceEachTimeWhoeverTakesIt) {
    BandWorkers workers(3);
    for (int round = 0; round < 200; ++round) {
        // Gives 1 to 9 parts, so rounds have fewer, as many and more parts than the 3 workers.
        int parts = 1 + round % 9;
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(parts));
        // Run must not return before every part is done: the counters are read right after it, and
        // the lambda refers to a vector that ends with this round.
        workers.Run(parts, [&runs](int part) { runs[static_cast<std::size_t>(part)].fetch_add(1); });
        for (int part = 0; part < parts; ++part) {
            ASSERT_EQ(runs[static_cast<std::size_t>(part)].load(), 1) << "round " << round << " part " << part;
        }
    }
    std::atomic<int> alone{0};
    BandWorkers none(0);
    // With no worker threads the work still has to be done, all 5 parts, by the time Run returns.
    none.Run(5, [&alone](int) { alone.fetch_add(1); });
    EXPECT_EQ(alone.load(), 5);
}

std::shared_ptr<const Texture> Checker(int side) {
    RgbaImage image;
    image.width = side;
    image.height = side;
    image.pixels.resize(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            std::uint8_t* texel = &image.pixels[(static_cast<std::size_t>(y) * side + x) * 4];
            // Red and green change from texel to texel, so reading a neighbouring texel by mistake
            // shows up. The products wrap at 256: x = 15 gives 555, stored as 43. Alpha stays
            // between 90 and 255 and does not wrap.
            texel[0] = static_cast<std::uint8_t>(x * 37);
            texel[1] = static_cast<std::uint8_t>(y * 53);
            texel[2] = ((x + y) % 2) != 0 ? 255 : 0;
            texel[3] = static_cast<std::uint8_t>(90 + (x * y) % 166);  // partly see-through
        }
    }
    return std::make_shared<const Texture>(std::move(image), "checker");
}

// A frame of overlapping pictures: tinted, translucent, flipped, clipped, at fractional edges and
// reaching past the screen.
DrawList Frame(const std::shared_ptr<const Texture>& picture, bool withTurnedQuad) {
    DrawList list;
    list.AddQuad(nullptr, Rect(0.0f, 0.0f, 400.0f, 300.0f), Color(0.2f, 0.3f, 0.4f, 1.0f));
    for (int i = 0; i < 40; ++i) {
        float x = -30.0f + static_cast<float>(i * 11) + 0.37f * static_cast<float>(i % 3);
        float y = -20.0f + static_cast<float>((i * 29) % 280) + 0.5f;
        // Every fourth picture starts at u = 1 with a width of -1, which mirrors it from left to
        // right.
        Rect uv = i % 4 == 0 ? Rect(1.0f, 0.0f, -1.0f, 1.0f) : Rect(0.0f, 0.0f, 1.0f, 1.0f);
        DrawCommand& command =
            list.AddQuad(picture, Rect(x, y, 70.5f + static_cast<float>(i % 5) * 13.0f, 90.25f),
                         Color(1.0f, 0.6f + 0.01f * static_cast<float>(i), 0.9f, 0.5f + 0.012f * static_cast<float>(i)), uv);
        if (i % 7 == 0) {
            command.clip = Rect(x + 10.0f, y + 5.0f, 40.0f, 50.0f);
        }
    }
    if (withTurnedQuad) {
        DrawCommand turned = DrawList::Quad(picture, Rect(100.0f, 100.0f, 80.0f, 80.0f), Color::White());
        turned.vertices[2].position.x += 20.0f;  // no longer upright: SDL's triangles draw it
        list.Add(std::move(turned));
    }
    return list;
}

// With bandThreads at 0 the list is drawn in one pass. The renderer draws into the surface's
// memory, so the bytes can be compared without reading back from a screen.
std::vector<std::uint8_t> Draw(const DrawList& list, int bandThreads, long long* banded = nullptr) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    std::vector<std::uint8_t> pixels;
    {
        // The inner block ends the drawer before the renderer and surface it was given are
        // destroyed.
        SdlDrawer drawer(renderer, surface);
        drawer.SetBandThreads(bandThreads);
        drawer.Draw(list, Color(0.0f, 0.0f, 0.0f, 1.0f));
        if (banded != nullptr) {
            *banded = drawer.BandedRegions();
        }
        const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
        // The bytes are copied while the surface still exists, row by row at its full pitch.
        pixels.assign(bytes, bytes + static_cast<std::size_t>(surface->pitch) * surface->h);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return pixels;
}

TEST(BandedDrawThread, AWholeFrameDrawnInBandsHasExactlyThePixelsOfOnePass) {
    auto picture = Checker(16);
    for (bool turned : {false, true}) {
        DrawList list = Frame(picture, turned);
        std::vector<std::uint8_t> onePass = Draw(list, 0);
        long long bandedRegions = 0;
        std::vector<std::uint8_t> banded = Draw(list, 3, &bandedRegions);
        EXPECT_EQ(bandedRegions, turned ? 0 : 1) << "SDL's triangles keep the whole frame on one thread";
        ASSERT_EQ(onePass.size(), banded.size());
        EXPECT_TRUE(onePass == banded) << (turned ? "with" : "without") << " a turned quad";
        // Two blank frames would also be equal, so the result is compared with an empty list drawn
        // over the same background colour.
        EXPECT_NE(onePass, Draw(DrawList(), 0)) << "the frame draws something";
    }
}

}  // namespace banded_draw_thread_test
