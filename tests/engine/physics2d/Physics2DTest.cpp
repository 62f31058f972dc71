/*
 * Checks which points 2D colliders contain and which colliders a query on the world returns. Shape
 * tests ask a collider directly with OverlapPoint, using poses whose world outline can be worked
 * out by hand. Query tests go through Physics2D, which looks at the colliders of the world it was
 * built on and leaves out inactive, disabled and destroyed ones. No test steps the world: changes
 * to poses and states must show in the next query.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics2d/BoxCollider2D.h"
#include "platform/engine/physics2d/CircleCollider2D.h"
#include "platform/engine/physics2d/Physics2D.h"
#include "platform/engine/physics2d/PolygonCollider2D.h"

namespace {

class Physics2DTest : public ::testing::Test {
protected:
    // The position is local to the parent; with a null parent the object is a root, so it is also
    // the world position.
    BoxCollider2D& Box(const char* name, Vector2 size, Vector3 position = {}, SceneObject* parent = nullptr) {
        SceneObject& object = world->CreateObject(name, parent);
        object.GetTransform().SetLocalPosition(position);
        auto& box = object.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        return box;
    }

    std::vector<Collider2D*> Hits(Vector2 point) const { return physics.OverlapPointAll(point); }

    // The world must be declared before physics, which is built from it, and is then also
    // destroyed after it.
    std::unique_ptr<World> world = World::CreateManual();
    Physics2D physics{*world};
};

TEST_F(Physics2DTest, BoxContainsItsAreaAndEdgeButNotBeyond) {
    // The offset moves the centre to (11, 0), so the box covers x from 10 to 12 and y from -0.5 to
    // 0.5. The points (12, 0.5) and (10, 0) lie exactly on its outline and count as inside.
    BoxCollider2D& box = Box("Box", {2.0f, 1.0f}, {10.0f, 0.0f});
    box.SetOffset({1.0f, 0.0f});
    struct Case {
        Vector2 point;
        bool inside;
    };
    for (const Case& c : std::vector<Case>{{{11.0f, 0.0f}, true},
                                           {{12.0f, 0.5f}, true},
                                           {{10.0f, 0.0f}, true},
                                           {{9.9f, 0.0f}, false},
                                           {{11.0f, 0.6f}, false}}) {
        EXPECT_EQ(box.OverlapPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
}

TEST_F(Physics2DTest, BoxFollowsRotatedAndScaledParent) {
    SceneObject& parent = world->CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({5.0f, 5.0f, 0.0f});
    parent.GetTransform().SetLocalRotation(90.0f);
    parent.GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    // A 2x0.2 bar along the child's x: the parent's scale doubles it to 4 long, the turn stands it up.
    BoxCollider2D& bar = Box("Bar", {2.0f, 0.2f}, {}, &parent);

    // The bar stands upright around (5, 5), so it reaches from y = 3 to y = 7. The point (6.5, 5)
    // would be inside if the parent's turn were ignored.
    EXPECT_TRUE(bar.OverlapPoint({5.0f, 6.9f}));
    EXPECT_TRUE(bar.OverlapPoint({5.0f, 3.1f}));
    EXPECT_FALSE(bar.OverlapPoint({5.0f, 7.1f}));
    EXPECT_FALSE(bar.OverlapPoint({6.5f, 5.0f}));
}

TEST_F(Physics2DTest, CircleUsesLargerScaleAndOffsetInWorld) {
    SceneObject& object = world->CreateObject("Ball");
    object.GetTransform().SetLocalScale({3.0f, 1.0f, 1.0f});
    object.GetTransform().SetLocalRotation(90.0f);
    auto& circle = object.AddComponent<CircleCollider2D>();
    circle.SetRadius(1.0f);
    circle.SetOffset({1.0f, 0.0f});  // scaled to 3 and turned onto +y

    // The centre is (0, 3) and the radius 1 * 3 = 3. The larger scale counts in every direction:
    // (2.9, 3) is inside although the object's scale along world x is 1. The last point is about
    // 3.04 away, just outside.
    EXPECT_TRUE(circle.OverlapPoint({0.0f, 3.0f}));
    EXPECT_TRUE(circle.OverlapPoint({0.0f, 5.9f}));
    EXPECT_TRUE(circle.OverlapPoint({2.9f, 3.0f}));
    EXPECT_FALSE(circle.OverlapPoint({0.0f, -0.1f}));
    EXPECT_FALSE(circle.OverlapPoint({3.0f, 3.0f + 0.5f}));
}

TEST_F(Physics2DTest, ConcavePolygonExcludesItsNotch) {
    SceneObject& object = world->CreateObject("U");
    object.GetTransform().SetLocalPosition({1.0f, 1.0f, 0.0f});
    auto& shape = object.AddComponent<PolygonCollider2D>();
    // A "U": 3 wide, 3 tall, with a 1-wide notch from the top down to y = 1.
    shape.SetPoints({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});

    // The object sits at (1, 1), so a world point is 1 more than the shape's own coordinates:
    // (1.5, 1.5) tests (0.5, 0.5), and the notch point (2.5, 3.5) tests (1.5, 2.5).
    EXPECT_TRUE(shape.OverlapPoint({1.5f, 1.5f}));   // the base
    EXPECT_TRUE(shape.OverlapPoint({1.5f, 3.5f}));   // left arm
    EXPECT_TRUE(shape.OverlapPoint({3.5f, 3.5f}));   // right arm
    EXPECT_FALSE(shape.OverlapPoint({2.5f, 3.5f}));  // inside the notch
    EXPECT_FALSE(shape.OverlapPoint({4.5f, 1.5f}));
}

TEST_F(Physics2DTest, DegenerateShapesContainNothing) {
    SceneObject& object = world->CreateObject("Flat");
    // Two points enclose no area, so even (0.5, 0.5), which lies on the line between them, is not
    // a hit.
    object.AddComponent<PolygonCollider2D>().SetPoints({{0, 0}, {1, 1}});
    SceneObject& squashed = world->CreateObject("Squashed");
    // A scale of 0 shrinks the radius to 0. At full size the circle would contain (0.1, 0.1).
    squashed.GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    squashed.AddComponent<CircleCollider2D>().SetRadius(1.0f);

    EXPECT_TRUE(Hits({0.5f, 0.5f}).empty());
    EXPECT_TRUE(Hits({0.1f, 0.1f}).empty());
}

TEST_F(Physics2DTest, OverlapPointAllListsInHierarchyOrderAndSkipsInactiveOrDisabled) {
    BoxCollider2D& first = Box("First", {4.0f, 4.0f});
    SceneObject& group = world->CreateObject("Group");
    BoxCollider2D& nested = Box("Nested", {4.0f, 4.0f}, {}, &group);
    BoxCollider2D& hidden = Box("Hidden", {4.0f, 4.0f});
    BoxCollider2D& disabled = Box("Disabled", {4.0f, 4.0f});
    BoxCollider2D& last = Box("Last", {4.0f, 4.0f});
    BoxCollider2D& elsewhere = Box("Elsewhere", {1.0f, 1.0f}, {10.0f, 10.0f});
    hidden.GetSceneObject().SetActive(false);
    disabled.SetEnabled(false);

    // Nested comes second because its root, Group, was created between First and Last; the order
    // follows the tree, not distance or size.
    std::vector<Collider2D*> expected{&first, &nested, &last};
    EXPECT_EQ(Hits({0.0f, 0.0f}), expected);
    EXPECT_EQ(Hits({0.0f, 0.0f}), expected);  // the same order on every call
    EXPECT_EQ(physics.OverlapPoint({0.0f, 0.0f}), &first);

    // Nested drops out through its inactive parent, although its own object and collider were not
    // touched.
    group.SetActive(false);
    first.SetEnabled(false);
    EXPECT_EQ(Hits({0.0f, 0.0f}), std::vector<Collider2D*>{&last});
    EXPECT_EQ(physics.OverlapPoint({10.0f, 10.0f}), &elsewhere);
    EXPECT_EQ(physics.OverlapPoint({20.0f, 20.0f}), nullptr);
}

TEST_F(Physics2DTest, DestroyedObjectIsNotReported) {
    BoxCollider2D& box = Box("Gone", {2.0f, 2.0f});
    world->Destroy(box.GetSceneObject());
    EXPECT_TRUE(Hits({0.0f, 0.0f}).empty());
}

}  // namespace
