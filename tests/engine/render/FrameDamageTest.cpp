/*
 * Checks partial redrawing at three levels: frames run through a render system, the comparison of
 * two draw lists, and the merging of damaged boxes. The frame tests build a small world, render
 * once so that there is a frame to compare with, change a sprite and render again. They then read
 * what the counting backend was asked to do, or compare its pixels with a fresh whole draw of the
 * same list. The list and region tests need neither world nor backend and state the exact boxes
 * they expect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/NullRenderBackend.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/ScreenCapture.h"
#include "platform/engine/render/ScreenDrawables.h"
#include "platform/engine/render/SpriteRenderer.h"

namespace frame_damage_test {

constexpr int WIDTH = 120;
constexpr int HEIGHT = 90;

// Every texel its own colour and a varying alpha, so a texel picked one off shows.
std::shared_ptr<const Texture> Ramp(int width, int height) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // In the 7 x 5 picture used here the alpha runs from 120 to 174, so each sprite is
            // translucent and what lies under it shows in the result. The remainder keeps alpha at
            // 255 or less, so the cast loses nothing.
            image.pixels.insert(image.pixels.end(),
                                {static_cast<std::uint8_t>(x * 255 / width), static_cast<std::uint8_t>(y * 255 / height), 90,
                                 static_cast<std::uint8_t>(120 + (x * 7 + y * 3) % 136)});
        }
    }
    return std::make_shared<const Texture>(std::move(image), "ramp");
}

// The offscreen backend, counting what the render system asks of it.
class CountingBackend final : public IRenderBackend {
public:
    int OutputWidth() const override { return _inner.OutputWidth(); }
    int OutputHeight() const override { return _inner.OutputHeight(); }
    void Draw(const DrawList& list, const Color& background) override {
        ++wholeDraws;
        _inner.Draw(list, background);
    }
    void DrawDamaged(const DrawList& list, const Color& background, const DamageRegion& damage) override {
        ++partDraws;
        // A copy, because the tests look at the damage after the frame is over.
        lastDamage = damage;
        _inner.DrawDamaged(list, background, damage);
    }
    // Passed on like the next two, so the render system treats this wrapper as it would the
    // offscreen backend itself.
    bool TakeInvalidated() override { return _inner.TakeInvalidated(); }
    bool DrawsWhenRead() const override { return _inner.DrawsWhenRead(); }
    std::optional<RgbaImage> ReadPixels() override { return _inner.ReadPixels(); }
    // Counted only; the inner backend is not told.
    void Present() override { ++presents; }

    int wholeDraws = 0;
    int partDraws = 0;
    int presents = 0;
    DamageRegion lastDamage;

private:
    NullRenderBackend _inner{WIDTH, HEIGHT};
};

// Members are built in the order they are declared, so `_system` has to stay below everything its
// constructor is given.
class FrameDamageTest : public ::testing::Test {
protected:
    FrameDamageTest() : _system(*_world, _screen, _drawables, _backend, _capture) {
        _screen.SetSize(WIDTH, HEIGHT);
        SceneObject& cameraObject = _world->CreateObject("Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.SetOrthographicSize(4.5f);  // 10 pixels per unit
        // WholeRedraw repeats this colour. The two must stay equal, or the untouched background
        // would count as differing pixels.
        camera.SetBackgroundColor(Color(0.1f, 0.2f, 0.3f, 1));
    }
    // Runs before any member is destroyed, so the world shuts down while the screen, the drawables
    // and the render system still exist.
    ~FrameDamageTest() override { _world->Shutdown(); }

    SpriteRenderer& AddSprite(const std::string& name, Vector3 at, Vector3 scale, int order) {
        SceneObject& object = _world->CreateObject(name);
        object.GetTransform().SetPosition(at);
        object.GetTransform().SetLocalScale(scale);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(Sprite::Create(Ramp(7, 5), 2.0f));  // 3.5 x 2.5 units at scale 1
        renderer.SetSortingOrder(order);
        return renderer;
    }

    // What a whole redraw of the frame shown now gives.
    RgbaImage WholeRedraw() {
        // A new backend has drawn nothing before, so no leftover of an earlier frame can get into
        // the picture used as the measure.
        NullRenderBackend whole(WIDTH, HEIGHT);
        whole.Draw(_system.LastDrawList(), Color(0.1f, 0.2f, 0.3f, 1));
        return *whole.ReadPixels();
    }

    std::unique_ptr<World> _world = World::CreateManual();
    Screen _screen;
    ScreenDrawables _drawables;
    ScreenCapture _capture;
    CountingBackend _backend;
    RenderSystem _system;
};

TEST_F(FrameDamageTest, AnUnchangedFrameIsNeitherDrawnNorShownAndAChangeRedrawsOnlyItsBox) {
    SpriteRenderer& moving = AddSprite("Moving", {-2, 0, 0}, {1, 1, 1}, 0);
    AddSprite("Still", {3, 1, 0}, {1, 1, 1}, 0);
    _system.RenderFrame();
    EXPECT_EQ(_backend.wholeDraws, 1);
    EXPECT_EQ(_backend.presents, 1);

    _system.RenderFrame();
    _system.RenderFrame();
    // The sum still holds just the first frame's draw, so neither kind of draw took place.
    EXPECT_EQ(_backend.wholeDraws + _backend.partDraws, 1) << "nothing changed";
    EXPECT_EQ(_backend.presents, 1);
    EXPECT_EQ(_system.SkippedFrames(), 2);

    // Only the colour changes, so the old and the new place are the same box, x from 22.5 to 57.5.
    // The other sprite starts at x = 72.5 and stays out of it.
    moving.SetColor(Color(1, 1, 1, 0.5f));
    _system.RenderFrame();
    ASSERT_EQ(_backend.partDraws, 1);
    EXPECT_EQ(_backend.presents, 2);
    // The sprite is 35 x 25 pixels centred 20 pixels left of the screen's centre.
    ASSERT_EQ(_backend.lastDamage.Rects().size(), 1u);
    const Rect& box = _backend.lastDamage.Rects()[0];
    EXPECT_FLOAT_EQ(box.x, 60.0f - 20.0f - 17.5f);
    EXPECT_FLOAT_EQ(box.width, 35.0f);
    EXPECT_FLOAT_EQ(box.height, 25.0f);
}

TEST_F(FrameDamageTest, APartRedrawGivesExactlyThePixelsOfAWholeOne) {
    // Scaled by uneven factors, overlapping, translucent; one turned (drawn as triangles).
    SpriteRenderer& moving = AddSprite("Moving", {-1.3f, 0.4f, 0}, {2.37f, 1.91f, 1}, 1);
    AddSprite("Under", {0.2f, -0.6f, 0}, {3.13f, 2.71f, 1}, 0).SetColor(Color(1, 0.8f, 0.6f, 0.7f));
    AddSprite("Over", {2.1f, 1.2f, 0}, {1.47f, 1.33f, 1}, 2);
    SpriteRenderer& turned = AddSprite("Turned", {-3.0f, -2.0f, 0}, {1.2f, 1.2f, 1}, 3);
    turned.GetTransform().SetRotation(30.0f);
    _system.RenderFrame();

    Transform& transform = moving.GetTransform();
    // The steps are not whole pixels: 0.137 units is 1.37 pixels. Edges therefore land on a new
    // fraction each time, where a partial draw that sampled or rounded differently from a whole
    // one would show.
    for (Vector3 step : {Vector3(0.137f, 0.0f, 0), Vector3(0.0f, -0.291f, 0), Vector3(0.53f, 0.17f, 0)}) {
        transform.SetPosition(transform.Position() + step);
        turned.GetTransform().SetPosition(turned.GetTransform().Position() + step);
        _system.RenderFrame();
        std::optional<RgbaImage> part = _backend.ReadPixels();
        ASSERT_TRUE(part.has_value());
        // Has to come after RenderFrame, since it draws the list which that frame left behind.
        RgbaImage whole = WholeRedraw();
        ASSERT_EQ(part->pixels.size(), whole.pixels.size());
        int differing = 0;
        for (std::size_t i = 0; i < whole.pixels.size(); ++i) {
            differing += part->pixels[i] != whole.pixels[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << "after moving by " << step.x << ", " << step.y;
    }
    // Without this the comparison would also pass if each step had been drawn whole.
    EXPECT_GE(_backend.partDraws, 3);
}

TEST(FrameDamageList, DifferingCommandsAndInsertionsAreTheDamage) {
    auto quad = [](float x, float y) { return DrawList::Quad(nullptr, Rect(x, y, 10, 10), Color::White()); };
    DrawList before;
    before.Add(quad(0, 0));
    before.Add(quad(50, 50));
    before.Add(quad(100, 0));
    DrawList same;
    same.CopyFrom(before);
    EXPECT_TRUE(RenderSystem::Damage(before, same).IsEmpty());

    DrawList moved;
    moved.CopyFrom(before);
    // In x the old box spans 50..60 and the new one 55..65, which join into 50..65, 15 wide.
    moved.MutableCommands()[1] = quad(55, 50);
    DamageRegion damage = RenderSystem::Damage(before, moved);
    EXPECT_EQ(damage.Bounds(), Rect(50, 50, 15, 10)) << "the old place and the new";
    EXPECT_EQ(damage.Rects().size(), 1u);

    DrawList inserted;
    inserted.Add(quad(0, 0));
    // Pushes the two later quads on by one index. A comparison index by index would mark them as
    // changed too, although neither has moved.
    inserted.Add(quad(30, 70));
    inserted.Add(quad(50, 50));
    inserted.Add(quad(100, 0));
    damage = RenderSystem::Damage(before, inserted);
    EXPECT_EQ(damage.Bounds(), Rect(30, 70, 10, 10)) << "only what came in between";

    DrawList removed;
    removed.Add(quad(0, 0));
    removed.Add(quad(100, 0));
    damage = RenderSystem::Damage(before, removed);
    EXPECT_EQ(damage.Bounds(), Rect(50, 50, 10, 10)) << "where the removed one was";

    DrawList farApart;
    farApart.CopyFrom(before);
    // Each of the two quads moves up by 2, so its old and new place together are 12 high. A gap of
    // 90 separates the pairs.
    farApart.MutableCommands()[0] = quad(0, 2);
    farApart.MutableCommands()[2] = quad(100, 2);
    damage = RenderSystem::Damage(before, farApart);
    ASSERT_EQ(damage.Rects().size(), 2u) << "two changes far apart stay two boxes";
    EXPECT_EQ(damage.Rects()[0], Rect(0, 0, 10, 12));
    EXPECT_EQ(damage.Rects()[1], Rect(100, 0, 10, 12));
}

TEST(FrameDamageList, MovesWithinTheToleranceAloneAreNoChangeButJoinARealOne) {
    auto quad = [](float x, float y) { return DrawList::Quad(nullptr, Rect(x, y, 10, 10), Color::White()); };
    DrawList before;
    before.Add(quad(0, 0));
    before.Add(quad(100, 0));
    DrawList slightly;
    slightly.CopyFrom(before);
    slightly.MutableCommands()[0] = quad(0.4f, -0.3f);
    EXPECT_TRUE(RenderSystem::Damage(before, slightly, 0.5f).IsEmpty());
    EXPECT_FALSE(RenderSystem::Damage(before, slightly).IsEmpty()) << "no tolerance: every move counts";

    DrawList recoloured;
    recoloured.CopyFrom(slightly);
    recoloured.MutableCommands()[1] = DrawList::Quad(nullptr, Rect(100, 0, 10, 10), Color(1, 1, 1, 0.5f));
    // The real change comes first in the region and the slight move after it, with 0..10 and
    // 0.4..10.4 joined into 0..10.4.
    DamageRegion damage = RenderSystem::Damage(before, recoloured, 0.5f);
    ASSERT_EQ(damage.Rects().size(), 2u) << "a colour is never within a tolerance; the slight move is redrawn with it";
    EXPECT_EQ(damage.Rects()[0], Rect(100, 0, 10, 10));
    EXPECT_FLOAT_EQ(damage.Rects()[1].x, 0.0f);
    EXPECT_FLOAT_EQ(damage.Rects()[1].XMax(), 10.4f);

    DrawList far;
    far.CopyFrom(before);
    // Just past the tolerance of 0.5, so this move alone is damage.
    far.MutableCommands()[0] = quad(0.6f, 0);
    EXPECT_FALSE(RenderSystem::Damage(before, far, 0.5f).IsEmpty());
}

TEST(FrameDamageRegion, OverlappingBoxesMergeAndTooManyMergeWhereLeastIsWasted) {
    DamageRegion region;
    region.Add(Rect(0, 0, 0, 5));
    EXPECT_TRUE(region.IsEmpty()) << "a box covering nothing";

    // A box bridging two others joins all three.
    region.Add(Rect(0, 0, 10, 10));
    region.Add(Rect(30, 0, 10, 10));
    region.Add(Rect(200, 200, 5, 5));
    ASSERT_EQ(region.Rects().size(), 3u);
    // Spans x from 5 to 35 and so overlaps 0..10 and 30..40, which do not touch each other. The
    // joined box is listed after the one left alone, hence the order below.
    region.Add(Rect(5, 2, 30, 2));
    ASSERT_EQ(region.Rects().size(), 2u);
    EXPECT_EQ(region.Rects()[0], Rect(200, 200, 5, 5));
    EXPECT_EQ(region.Rects()[1], Rect(0, 0, 40, 10));

    // A row of small boxes far apart, one more than fits: the two closest become one.
    DamageRegion row;
    for (std::size_t i = 0; i < DamageRegion::MAX_RECTS; ++i) {
        row.Add(Rect(static_cast<float>(i) * 100.0f, 0, 10, 10));
    }
    // Joins the box at 300..310 into 300..325, an area of 250 of which 50 is waste; any other pair
    // would waste more. The bounds below hold only while MAX_RECTS is at least 5, so that the
    // row's last box ends beyond 325.
    row.Add(Rect(315, 0, 10, 10));
    ASSERT_EQ(row.Rects().size(), DamageRegion::MAX_RECTS);
    EXPECT_FLOAT_EQ(row.Area(), 10 * 10 * (DamageRegion::MAX_RECTS - 1) + 25 * 10);
    EXPECT_EQ(row.Bounds(), Rect(0, 0, (DamageRegion::MAX_RECTS - 1) * 100.0f + 10, 10));
}

}  // namespace frame_damage_test
