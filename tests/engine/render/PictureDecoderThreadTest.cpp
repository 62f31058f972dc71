/*
 * Checks how pictures are decoded on worker threads while the main thread reads, drops or waits
 * for them. Textures are made with a decode function that counts its calls or blocks on a promise,
 * which lets a test decide when a decode may finish. Requests go to a PictureDecoder directly, or
 * through a render system that has been given one. Results that depend on the workers are polled
 * with Eventually, and the counts are compared once the queue is empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <vector>

#include "platform/engine/core/SteadyClock.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/NullRenderBackend.h"
#include "platform/engine/render/PictureDecoder.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/ScreenCapture.h"
#include "platform/engine/render/ScreenDrawables.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "tests/support/Eventually.h"

namespace picture_decoder_thread_test {

RgbaImage Plain(int side) {
    RgbaImage image;
    image.width = side;
    image.height = side;
    // The same value in each byte, so a look at the last one tells whether the pixels are
    // complete.
    image.pixels.assign(static_cast<std::size_t>(side) * side * 4, 200);
    return image;
}

TEST(PictureDecoderThread, EachPictureIsDecodedOnceWhoeverAsksAndHowOften) {
    // Atomic because workers and the main thread may both run the decode function.
    std::atomic<int> decodes{0};
    std::vector<std::shared_ptr<const Texture>> textures;
    for (int i = 0; i < 24; ++i) {
        textures.push_back(std::make_shared<const Texture>(8, 8, "picture" + std::to_string(i), [&decodes] {
            decodes.fetch_add(1);
            return std::optional<RgbaImage>(Plain(8));
        }));
        EXPECT_FALSE(textures.back()->IsDecoded()) << "nothing is decoded before it is asked for";
    }
    PictureDecoder decoder(3);
    // 72 requests for 24 pictures, many of them made while the same picture is queued, being
    // decoded or already done.
    for (int round = 0; round < 3; ++round) {
        for (const auto& texture : textures) {
            decoder.Request(texture);
        }
    }
    // The main thread draws some of them meanwhile: it waits for a decode in hand, never repeats it.
    for (std::size_t i = 0; i < textures.size(); i += 5) {
        EXPECT_EQ(textures[i]->Image()->width, 8);
    }
    ASSERT_TRUE(dressup_test::Eventually([&textures] {
        return std::all_of(textures.begin(), textures.end(), [](const auto& texture) { return texture->IsDecoded(); });
    }));
    EXPECT_EQ(decodes.load(), 24);
    // Polled separately, so the test does not rely on the count falling at the very moment the
    // last texture becomes decoded.
    EXPECT_TRUE(dressup_test::Eventually([&decoder] { return decoder.Pending() == 0; }));
}

TEST(PictureDecoderThread, APictureDroppedBeforeItsTurnIsNeverDecoded) {
    std::promise<void> release;
    // A shared future can be copied into the decode function, which then holds its own handle on
    // the gate.
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> decodes{0};
    auto blocker = std::make_shared<const Texture>(4, 4, "blocker", [released, &decodes] {
        released.wait();
        decodes.fetch_add(1);
        return std::optional<RgbaImage>(Plain(4));
    });
    auto dropped = std::make_shared<const Texture>(4, 4, "dropped", [&decodes] {
        decodes.fetch_add(1);
        return std::optional<RgbaImage>(Plain(4));
    });
    // With a single worker held up in the blocker, the second request has to wait its turn.
    PictureDecoder decoder(1);
    decoder.Request(blocker);
    decoder.Request(dropped);
    // Gives up the test's only reference while the gate is still closed. Opening the gate first
    // would let the worker reach this picture before it is dropped.
    dropped.reset();
    release.set_value();
    ASSERT_TRUE(dressup_test::Eventually([&decoder] { return decoder.Pending() == 0; }));
    EXPECT_EQ(decodes.load(), 1);
}

// The window's backend as far as the render system can tell: frames show at once.
class ShownAtOnce final : public IRenderBackend {
public:
    int OutputWidth() const override { return 64; }
    int OutputHeight() const override { return 64; }
    void Draw(const DrawList& list, const Color& background) override {
        ++draws;
        _pixels.Draw(list, background);
        // The result is thrown away; reading at once completes any drawing the offscreen backend
        // puts off until its pixels are read.
        _pixels.ReadPixels();
    }
    std::optional<RgbaImage> ReadPixels() override { return _pixels.ReadPixels(); }
    void Present() override {}
    int draws = 0;

private:
    NullRenderBackend _pixels{64, 64};
};

// A renderer of a 64×64 screen whose pictures decode on `workers` threads.
struct DecodingRenderer {
    explicit DecodingRenderer(int workers) : decoder(workers) {
        screen.SetSize(64, 64);
        // Done in the body because `decoder` is declared after `system` and so does not exist yet
        // when `system` is built.
        system.SetPictureDecoder(&decoder);
    }

    World world{std::make_unique<SteadyClock>()};
    Screen screen;
    ScreenDrawables drawables;
    ScreenCapture capture;
    ShownAtOnce backend;
    RenderSystem system{world, screen, drawables, backend, capture};
    PictureDecoder decoder;
};

TEST(PictureDecoderThread, AFrameWithPicturesStillDecodingKeepsTheFrameBeforeUntilTheyAreIn) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto slow = std::make_shared<const Texture>(4, 4, "slow", [released] {
        released.wait();
        return std::optional<RgbaImage>(Plain(4));
    });
    DecodingRenderer renderer(1);
    World& world = renderer.world;
    RenderSystem& system = renderer.system;
    ShownAtOnce& backend = renderer.backend;
    world.CreateObject("Camera").AddComponent<Camera>();
    world.CreateObject("Sprite").AddComponent<SpriteRenderer>().SetSprite(Sprite::Create(slow));

    // The gate is closed, so the sprite's picture cannot be ready however slowly or quickly the
    // worker runs. Both frames must be held.
    system.RenderFrame();
    system.RenderFrame();
    EXPECT_EQ(backend.draws, 0) << "held while the picture decodes";
    EXPECT_EQ(system.HeldFrames(), 2);
    release.set_value();
    // Waits for the pixels before rendering; otherwise the next frame might be held as well and
    // the draw count would depend on timing.
    ASSERT_TRUE(dressup_test::Eventually([&slow] { return slow->IsDecoded(); }));
    system.RenderFrame();
    EXPECT_EQ(backend.draws, 1);
    world.Shutdown();
}

TEST(PictureDecoderThread, PixelsLetGoWhileWorkersDecodeAreWholeForEveryReaderAndDecodedOnceEachTime) {
    std::atomic<int> decodes{0};
    std::vector<std::shared_ptr<const Texture>> textures;
    for (int i = 0; i < 8; ++i) {
        textures.push_back(std::make_shared<const Texture>(8, 8, "picture" + std::to_string(i), [&decodes] {
            decodes.fetch_add(1);
            return std::optional<RgbaImage>(Plain(8));
        }));
    }
    PictureDecoder decoder(3);
    // A plain number is enough, as only the main thread changes it.
    std::size_t dropped = 0;
    for (int round = 0; round < 200; ++round) {
        for (const auto& texture : textures) {
            decoder.Request(texture);
        }
        // The main thread draws and lets go meanwhile, as the renderer and the picture budget do; a
        // picture a worker is decoding right then is not let go.
        for (const auto& texture : textures) {
            // This handle keeps the pixels alive after the texture lets go of them, so the checks
            // below read whole data even when DropPixels succeeds.
            Texture::Pixels pixels = texture->Image();
            dropped += texture->DropPixels() > 0 ? 1 : 0;
            ASSERT_EQ(pixels->pixels.size(), 8u * 8u * 4u);
            ASSERT_EQ(pixels->pixels.back(), 200);
        }
    }
    ASSERT_TRUE(dressup_test::Eventually([&decoder] { return decoder.Pending() == 0; }));
    for (const auto& texture : textures) {
        // Reads each picture once more, so that one let go in the last round is decoded again.
        // Only then does each let-go have a decode after it: 8 first decodes plus `dropped`.
        EXPECT_EQ(texture->Image()->width, 8);
    }
    // If nothing had been let go, the count below would say nothing about decoding again.
    EXPECT_GT(dropped, 0u);
    EXPECT_EQ(decodes.load(), static_cast<int>(textures.size() + dropped))
        << "one decode at first and after each let-go, no more";
}

TEST(PictureDecoderThread, ASceneBuiltInTheBackgroundWaitsForThePicturesOfItsActiveParts) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto shown = std::make_shared<const Texture>(4, 4, "shown", [released] {
        released.wait();
        return std::optional<RgbaImage>(Plain(4));
    });
    auto hidden = std::make_shared<const Texture>(4, 4, "hidden", [] { return std::optional<RgbaImage>(Plain(4)); });
    DecodingRenderer renderer(2);
    World& world = renderer.world;
    RenderSystem& system = renderer.system;
    std::vector<std::unique_ptr<SceneObject>> roots;
    roots.push_back(world.CreateDetached("root"));
    roots.back()->AddComponent<SpriteRenderer>().SetSprite(Sprite::Create(shown));
    auto off = world.CreateDetached("off");
    // Switched off before the sprite is added, so its picture is at no time part of the active
    // scene.
    off->SetActive(false);
    world.AddChild(std::move(off), *roots.back()).AddComponent<SpriteRenderer>().SetSprite(Sprite::Create(hidden));

    // Asked twice while the gate is closed: the answer must stay no, and asking again must do no
    // harm.
    EXPECT_FALSE(system.PrepareScene(roots));
    EXPECT_FALSE(system.PrepareScene(roots));
    release.set_value();
    // PrepareScene is itself the question being polled, called again until the shown picture is
    // in.
    ASSERT_TRUE(dressup_test::Eventually([&] { return system.PrepareScene(roots); }));
    EXPECT_TRUE(shown->IsDecoded());
    EXPECT_FALSE(hidden->IsDecoded()) << "what the scene does not show yet stays undecoded";
    // Preparation ends while the roots it looked at still exist; they are then freed before the
    // world shuts down.
    system.EndScenePreparation();
    roots.clear();
    world.Shutdown();
}

}  // namespace picture_decoder_thread_test
