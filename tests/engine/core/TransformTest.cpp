/*
 * Checks how poses compose down a parent, child and grandchild chain, and how that hierarchy is
 * edited and searched. The fixture builds a new World with the chain for each test and poses the
 * parent and child, leaving the grandchild's pose to the tests. Values that pass through rotations
 * or scales are compared with a tolerance, while values that should be carried over untouched are
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "tests/engine/core/TestComponents.h"

namespace {

using namespace core_test;

constexpr float TOLERANCE = 1e-4f;

// Comparing axis by axis makes a failure name the coordinate that is off.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, TOLERANCE);
    EXPECT_NEAR(actual.y, expected.y, TOLERANCE);
    EXPECT_NEAR(actual.z, expected.z, TOLERANCE);
}

class TransformTest : public ::testing::Test {
protected:
    // parent at (10, 0), turned 90 degrees, scaled 2; child at local (1, 0), turned 45, scaled 3 in x.
    void SetUp() override {
        Transform& p = parent.GetTransform();
        p.SetLocalPosition({10.0f, 0.0f, 0.0f});
        p.SetLocalRotation(90.0f);
        p.SetLocalScale({2.0f, 2.0f, 1.0f});
        Transform& c = child.GetTransform();
        c.SetLocalPosition({1.0f, 0.0f, 0.0f});
        c.SetLocalRotation(45.0f);
        c.SetLocalScale({3.0f, 1.0f, 1.0f});
    }

    // Members are initialised in this order, before SetUp runs: the world must exist before it can
    // create objects, and each object before it is passed as a parent.
    std::unique_ptr<World> world = World::CreateManual();
    SceneObject& parent = world->CreateObject("parent");
    SceneObject& child = world->CreateObject("child", &parent);
    SceneObject& grandchild = world->CreateObject("grandchild", &child);
};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    Transform& c = child.GetTransform();
    // The child's local (1, 0) is doubled to (2, 0), turned 90 degrees to (0, 2) and moved by the
    // parent's 10 in x, giving (10, 2). Rotations add up to 135 and the x scales multiply to 6.
    ExpectNear(c.Position(), {10.0f, 2.0f, 0.0f});
    EXPECT_NEAR(c.Rotation(), 135.0f, TOLERANCE);
    ExpectNear(c.LossyScale(), {6.0f, 2.0f, 1.0f});

    grandchild.GetTransform().SetLocalPosition({1.0f, 0.0f, 5.0f});
    // (1,0) scaled by the child to (3,0), turned 45, then by the parent scaled 2 and turned 90.
    float leg = 3.0f * std::sqrt(0.5f) * 2.0f;
    // With leg about 4.243, the parent's scale gives the offset (4.243, 4.243), its quarter turn
    // makes that (-4.243, 4.243), and the child's position (10, 2) is added. The z of 5 passes
    // through because the z scales are 1.
    ExpectNear(grandchild.GetTransform().Position(), {10.0f - leg, 2.0f + leg, 5.0f});
    EXPECT_NEAR(grandchild.GetTransform().Rotation(), 135.0f, TOLERANCE);
}

TEST_F(TransformTest, SettingWorldValuesOnAChildKeepsThemInWorldSpace) {
    Transform& g = grandchild.GetTransform();
    for (Vector3 target : {Vector3{0.0f, 0.0f}, Vector3{-3.5f, 7.25f, 2.0f}, Vector3{100.0f, -40.0f}}) {
        g.SetPosition(target);
        ExpectNear(g.Position(), target);
    }
    g.SetRotation(30.0f);
    EXPECT_NEAR(g.Rotation(), 30.0f, TOLERANCE);
    // The parents already contribute 90 + 45 = 135 degrees, so a world rotation of 30 needs a
    // local one of 30 - 135 = -105.
    EXPECT_NEAR(g.LocalRotation(), -105.0f, TOLERANCE);

    Transform& root = parent.GetTransform();
    root.SetPosition({1.0f, 2.0f});
    // A root has no parent to convert through, so the world position is its local position and
    // exact equality holds.
    EXPECT_EQ(root.LocalPosition(), Vector3(1.0f, 2.0f));
}

TEST_F(TransformTest, InverseTransformPointUndoesTransformPoint) {
    Transform& c = child.GetTransform();
    for (Vector3 local : {Vector3{0.0f, 0.0f}, Vector3{1.0f, -2.0f, 3.0f}, Vector3{-0.25f, 8.0f}}) {
        ExpectNear(c.InverseTransformPoint(c.TransformPoint(local)), local);
    }
    ExpectNear(c.TransformPoint({0.0f, 0.0f}), c.Position());
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalPoseAsAsked) {
    SceneObject& holder = world->CreateObject("holder");
    holder.GetTransform().SetLocalPosition({-5.0f, 3.0f});
    holder.GetTransform().SetLocalRotation(-30.0f);
    holder.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    Transform& c = child.GetTransform();
    Vector3 worldPosition = c.Position();

    // By default the world pose is kept and the local one is worked out again. Under a holder
    // turned -30 and scaled 0.5, the child needs a local rotation of 165 and a local scale of (12,
    // 4).
    c.SetParent(&holder.GetTransform());
    EXPECT_EQ(c.Parent(), &holder.GetTransform());
    ExpectNear(c.Position(), worldPosition);
    EXPECT_NEAR(c.Rotation(), 135.0f, TOLERANCE);
    ExpectNear(c.LossyScale(), {6.0f, 2.0f, 1.0f});
    // The grandchild moved along with it.
    EXPECT_EQ(holder.FindChild("child/grandchild"), &grandchild);

    Vector3 local = c.LocalPosition();
    // Passing false leaves the local values alone, so the object's place in the world follows from
    // the new parent.
    c.SetParent(&parent.GetTransform(), false);
    EXPECT_EQ(c.LocalPosition(), local);

    // Detaching puts the object last among the active scene's roots, where local and world
    // positions are the same.
    c.SetParent(nullptr);
    EXPECT_EQ(c.Parent(), nullptr);
    EXPECT_EQ(child.GetScene(), &world->ActiveScene());
    ExpectNear(c.LocalPosition(), c.Position());
    EXPECT_EQ(world->ActiveScene().Roots().back().get(), &child);
}

TEST_F(TransformTest, ObjectCannotBecomeItsOwnDescendant) {
    // The capture must be listening before the two calls that would close a loop. Each is refused
    // with one error and leaves the parents as they were.
    ErrorCapture capture;
    world->SetParent(parent, &grandchild);
    world->SetParent(parent, &parent);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(grandchild.Parent(), &child);
    EXPECT_EQ(capture.errors.size(), 2U);
}

TEST_F(TransformTest, FindFollowsSlashSeparatedPaths) {
    world->CreateObject("sibling", &parent);
    struct Case {
        std::string path;
        SceneObject* expected;
    };
    // A path is matched one direct child at a time, so "grandchild" alone is not found from the
    // parent. The empty path gives the object itself, and a leading slash does not match.
    for (const Case& c :
         {Case{"child", &child}, Case{"child/grandchild", &grandchild}, Case{"", &parent}, Case{"grandchild", nullptr},
          Case{"child/missing", nullptr}, Case{"missing/grandchild", nullptr}, Case{"/child", nullptr}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(parent.FindChild(c.path), c.expected);
        Transform* found = parent.GetTransform().Find(c.path);
        EXPECT_EQ(found, c.expected != nullptr ? &c.expected->GetTransform() : nullptr);
    }
    EXPECT_EQ(grandchild.Path(), "parent/child/grandchild");

    // No Step follows: a destroyed object stops being found as soon as Destroy returns.
    world->Destroy(grandchild);
    EXPECT_EQ(parent.FindChild("child/grandchild"), nullptr);
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    SceneObject& second = world->CreateObject("second", &parent);
    SceneObject& third = world->CreateObject("third", &parent);
    Transform& p = parent.GetTransform();
    ASSERT_EQ(p.ChildCount(), 3);

    // The order goes from child, second, third to third, child, second; then to third, second,
    // child. The index -4 is clamped to 0, which ends at child, third, second.
    third.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(&p.GetChild(0), &third.GetTransform());
    EXPECT_EQ(child.GetTransform().GetSiblingIndex(), 1);
    child.GetTransform().SetAsLastSibling();
    EXPECT_EQ(child.GetTransform().GetSiblingIndex(), 2);
    child.GetTransform().SetSiblingIndex(-4);
    EXPECT_EQ(&p.GetChild(0), &child.GetTransform());
    EXPECT_EQ(second.GetTransform().GetSiblingIndex(), 2);
}

TEST_F(TransformTest, CopiesCarryTheLocalPoseThroughReflection) {
    Transform& c = child.GetTransform();
    Transform& copy = world->Instantiate(child, &parent).GetTransform();
    // Original and copy share the same parent, and the local values must match to the bit, not
    // just within the tolerance.
    EXPECT_EQ(copy.LocalPosition(), c.LocalPosition());
    EXPECT_EQ(copy.LocalRotation(), c.LocalRotation());
    EXPECT_EQ(copy.LocalScale(), c.LocalScale());
    EXPECT_EQ(copy.ChildCount(), 1);
}

}  // namespace
