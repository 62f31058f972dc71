#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/automation/ScriptRunner.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics2d/BoxCollider2D.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiFixture.h"

namespace script_tap_point_test {
namespace {

std::shared_ptr<const Sprite> Picture() {
    RgbaImage image{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255)};
    return Sprite::Create(std::make_shared<Texture>(image, "picture"), 1.0f);  // 4 × 2 units
}

SceneObject& Shape(World& world, const char* name, int order, Vector2 offset, Vector2 size) {
    SceneObject& object = world.CreateObject(name);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSprite(Picture());
    renderer.SetSortingOrder(order);
    auto& box = object.AddComponent<BoxCollider2D>();
    box.SetOffset(offset);
    box.SetSize(size);
    return object;
}

TEST(ScriptTapPoint, TapsTheShapeWhereItShowsNotTheMiddleOfItsPicture) {
    auto world = World::CreateManual();
    // An earring at the right edge of its picture; a sticker drawn above covers its upper part.
    SceneObject& earring = Shape(*world, "Earring", 5, Vector2(1.5f, 0.0f), Vector2(0.5f, 0.5f));
    Shape(*world, "Sticker", 10, Vector2(1.5f, 0.2f), Vector2(1.0f, 0.5f));
    SceneObject& plain = world->CreateObject("Plain");
    plain.AddComponent<SpriteRenderer>().SetSprite(Picture());
    world->Step(0.0);

    const SpriteRenderer& renderer = *earring.GetComponent<SpriteRenderer>();
    Vector2 point = ScriptRunner::TouchablePointOf(*world, earring, renderer.GetBounds());
    EXPECT_GE(point.x, 1.25f);
    EXPECT_LE(point.x, 1.75f);
    EXPECT_GE(point.y, -0.25f);
    EXPECT_LT(point.y, -0.05f);

    Vector2 middle = ScriptRunner::TouchablePointOf(*world, plain, plain.GetComponent<SpriteRenderer>()->GetBounds());
    EXPECT_FLOAT_EQ(middle.x, 0.0f);
    EXPECT_FLOAT_EQ(middle.y, 0.0f);
}

class ScriptUiTapPoint : public ui_test::UiFixture {
protected:
    Image& ImageAt(const std::string& name, SceneObject& parent, Vector2 center, Vector2 size) {
        return Box(name, parent, center, size).GetSceneObject().AddComponent<Image>();
    }
};

// A row of tiles in a masked strip, the last one peeking from under an arrow button at the strip's
// end: a path tap lands on the part of the tile that shows, not on the arrow over its middle.
TEST_F(ScriptUiTapPoint, TapsAnElementWhereItShowsNotThroughWhatCoversItsMiddle) {
    world->CreateObject("EventSystem").AddComponent<EventSystem>();
    RectTransform& strip = Box("Strip", *canvasObject, {200, 100}, {300, 100});
    strip.GetSceneObject().AddComponent<RectMask2D>();
    Image& open = ImageAt("Open", strip.GetSceneObject(), {100, 50}, {80, 80});
    Image& peeking = ImageAt("Peeking", strip.GetSceneObject(), {280, 50}, {80, 80});  // 290..370, masked at 350
    ImageAt("Label", peeking.GetSceneObject(), {40, 40}, {20, 20}).SetRaycastTarget(false);
    ImageAt("Arrow", *canvasObject, {345, 100}, {30, 100});  // 330..360, over the tile's middle
    Image& buried = ImageAt("Buried", *canvasObject, {100, 300}, {40, 40});
    ImageAt("Veil", *canvasObject, {100, 300}, {100, 100});
    world->Step(0.0);

    auto tap = [&](Image& image) {
        return ScriptRunner::ScreenPointOf(*world, image.GetSceneObject()).value_or(Vector2(-1, -1));
    };
    Vector2 middle = tap(open);
    EXPECT_FLOAT_EQ(middle.x, 150.0f);
    EXPECT_FLOAT_EQ(middle.y, 100.0f);
    Vector2 shown = tap(peeking);
    EXPECT_GE(shown.x, 290.0f);
    EXPECT_LT(shown.x, 330.0f) << "left of the arrow";
    EXPECT_NEAR(shown.y, 100.0f, 5.0f);
    Vector2 covered = tap(buried);  // covered everywhere: the middle, where a tap would land
    EXPECT_FLOAT_EQ(covered.x, 100.0f);
    EXPECT_FLOAT_EQ(covered.y, 300.0f);
}

}  // namespace
}  // namespace script_tap_point_test
