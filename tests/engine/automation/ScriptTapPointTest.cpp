#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/automation/ScriptRunner.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics2d/BoxCollider2D.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture.h"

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

}  // namespace
}  // namespace script_tap_point_test
