/*
 * Runs the position setters through one table. Each row places a child under a moved, turned and
 * scaled parent, calls one setter and compares all three coordinates, so the written and the kept
 * ones are both checked. World and local setters share the loop.
 */
#include "util/TransformXts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/core/World.h"

namespace {

// Exact equality would be too strict for float coordinates that go through a rotation and a scale.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct SetterCase {
    const char* title;
    std::function<void(Transform&)> set;
    Vector3 expected;
    // Picks whether the start position and the expected one are local or world coordinates.
    bool local;
};

// Under a turned, scaled parent world and local coordinates differ, so a setter that mixed
// them up would move the coordinates it should keep.
TEST(TransformXtsTest, SettersChangeOnlyTheirCoordinates) {
    // None of the starting values equals the 8 or 9 that the setters write, so a kept coordinate
    // can't pass for a written one.
    const Vector3 world{1.0f, 2.0f, 3.0f};
    const Vector3 local{0.5f, -0.5f, 3.0f};
    const std::vector<SetterCase> cases = {
        {"SetX", [](Transform& t) { TransformXts::SetX(t, 9.0f); }, {9.0f, world.y, world.z}, false},
        {"SetY", [](Transform& t) { TransformXts::SetY(t, 9.0f); }, {world.x, 9.0f, world.z}, false},
        {"SetZ", [](Transform& t) { TransformXts::SetZ(t, 9.0f); }, {world.x, world.y, 9.0f}, false},
        {"SetXY", [](Transform& t) { TransformXts::SetXY(t, 8.0f, 9.0f); }, {8.0f, 9.0f, world.z}, false},
        {"SetXY vector",
         [](Transform& t) {
             TransformXts::SetXY(t, Vector2{8.0f, 9.0f});
         },
         {8.0f, 9.0f, world.z},
         false},
        {"SetLocalX", [](Transform& t) { TransformXts::SetLocalX(t, 9.0f); }, {9.0f, local.y, local.z}, true},
        {"SetLocalY", [](Transform& t) { TransformXts::SetLocalY(t, 9.0f); }, {local.x, 9.0f, local.z}, true},
        {"SetLocalZ", [](Transform& t) { TransformXts::SetLocalZ(t, 9.0f); }, {local.x, local.y, 9.0f}, true},
        {"SetLocalXY", [](Transform& t) { TransformXts::SetLocalXY(t, 8.0f, 9.0f); }, {8.0f, 9.0f, local.z}, true},
        {"SetLocalXY vector",
         [](Transform& t) {
             TransformXts::SetLocalXY(t, Vector2{8.0f, 9.0f});
         },
         {8.0f, 9.0f, local.z},
         true},
    };
    for (const SetterCase& test : cases) {
        SCOPED_TRACE(test.title);
        // A fresh world for each row, so no case starts from what an earlier setter left.
        auto world3d = World::CreateManual();
        SceneObject& parent = world3d->CreateObject("parent");
        parent.GetTransform().SetLocalPosition({4.0f, -1.0f, 0.0f});
        parent.GetTransform().SetLocalRotation(90.0f);
        parent.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
        Transform& child = world3d->CreateObject("child", &parent).GetTransform();
        // The child is placed after the parent is set up, since moving the parent later would
        // carry the child's world position along.
        if (test.local) {
            child.SetLocalPosition(local);
        } else {
            child.SetPosition(world);
        }

        test.set(child);
        ExpectNear(test.local ? child.LocalPosition() : child.Position(), test.expected);
    }
}

}  // namespace
