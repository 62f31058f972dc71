/*
 * Checks two scene helpers: one merges the renderer boxes of an object and its descendants, the
 * other collects components that implement a given interface. Each test builds its objects in a
 * fresh manual world, using small components with known boxes or interfaces. The world owns those
 * components, so the references and pointers used here last no longer than the fixture.
 */
#include "util/EngineUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/render/Renderer.h"

using ::testing::ElementsAre;

namespace {

// A renderer with a fixed world-space box.
class BoxRenderer : public Renderer {
    COMPONENT(BoxRenderer, Renderer)

public:
    Bounds box;
    // Ignores the object's transform, so moving an object doesn't move its box.
    Bounds GetBounds() const override { return box; }
};

// Not derived from Component, so a pointer to it can differ from the Hat's own address; the
// expected values are cast for that reason.
class IWearable {
public:
    virtual ~IWearable() = default;
};

class Hat : public Component, public IWearable {
    COMPONENT(Hat, Component)
};

class Label : public Component {
    COMPONENT(Label, Component)
};

void ExpectBox(const Bounds& bounds, const Vector3& min, const Vector3& max) {
    EXPECT_FLOAT_EQ(bounds.Min().x, min.x);
    EXPECT_FLOAT_EQ(bounds.Min().y, min.y);
    EXPECT_FLOAT_EQ(bounds.Min().z, min.z);
    EXPECT_FLOAT_EQ(bounds.Max().x, max.x);
    EXPECT_FLOAT_EQ(bounds.Max().y, max.y);
    EXPECT_FLOAT_EQ(bounds.Max().z, max.z);
}

class EngineUtilsTest : public ::testing::Test {
protected:
    // `size` is the full edge length: 2 around centre 0 spans -1 to 1.
    BoxRenderer& AddBox(SceneObject& object, Vector3 centre, Vector3 size) {
        auto& renderer = object.AddComponent<BoxRenderer>();
        renderer.box = Bounds(centre, size);
        return renderer;
    }

    std::unique_ptr<World> world = World::CreateManual();
};

TEST_F(EngineUtilsTest, BoundsStartFromOwnRendererAndGrowOverAllDescendants) {
    SceneObject& doll = world->CreateObject("doll");
    AddBox(doll, {0, 0, 0}, {2, 2, 2});
    SceneObject& arm = world->CreateObject("arm", &doll);
    SceneObject& hand = world->CreateObject("hand", &arm);
    AddBox(hand, {5, 0, 0}, {2, 2, 2});
    SceneObject& leg = world->CreateObject("leg", &doll);
    AddBox(leg, {0, -4, 0}, {2, 2, 2});

    // x runs from the doll's -1 to the hand's 5 + 1 = 6, and y from the leg's -4 - 1 = -5 to 1, so
    // a grandchild counts too.
    ExpectBox(EngineUtils::GetBoundsOfObjectWithItsChildren(doll), {-1, -5, -1}, {6, 1, 1});
    // An object without a renderer counts as a point at its position.
    ExpectBox(EngineUtils::GetBoundsOfObjectWithItsChildren(arm), {0, -1, -1}, {6, 1, 1});
}

TEST_F(EngineUtilsTest, BoundsOfObjectWithoutRenderersIsAPointAtItsPosition) {
    SceneObject& empty = world->CreateObject("empty");
    empty.GetTransform().SetPosition({3, 4, 5});
    world->CreateObject("child", &empty);
    ExpectBox(EngineUtils::GetBoundsOfObjectWithItsChildren(empty), {3, 4, 5}, {3, 4, 5});
}

TEST_F(EngineUtilsTest, FindObjectsOfInterfaceVisitsEveryActiveScript) {
    SceneObject& single = world->CreateObject("single");
    Hat& singleHat = single.AddComponent<Hat>();
    SceneObject& shared = world->CreateObject("shared");
    shared.AddComponent<Label>();
    Hat& sharedHat = shared.AddComponent<Hat>();
    world->CreateObject("plain").AddComponent<Label>();
    SceneObject& hidden = world->CreateObject("hidden");
    hidden.AddComponent<Hat>();
    hidden.SetActive(false);
    world->CreateObject("disabled").AddComponent<Hat>().SetEnabled(false);
    world->CreateObject("bare");

    // `shared` has two scripts, and its Hat is found once for each of them, so it appears twice.
    // The inactive object and the disabled Hat add nothing, and neither does a Label on its own.
    std::vector<IWearable*> found = EngineUtils::FindObjectsOfInterface<IWearable>(*world);
    EXPECT_THAT(found, ElementsAre(static_cast<IWearable*>(&singleHat), static_cast<IWearable*>(&sharedHat),
                                   static_cast<IWearable*>(&sharedHat)));
}

}  // namespace
