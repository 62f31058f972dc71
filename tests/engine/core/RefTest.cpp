/*
 * Checks that a Ref reaches its object while the object lives and reads empty from the moment
 * Destroy is called, although the memory is kept until Step ends the frame. The tests therefore
 * look at handles both before and after Step. Registry slots are free for reuse as soon as an
 * object is destroyed, so a stale Ref must also stay empty when a new object takes its slot. The
 * registry's live count follows the same moment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "tests/engine/core/TestComponents.h"

namespace {

using namespace core_test;

// Game code names components by interfaces that are not engine objects.
class IClickable {
public:
    virtual ~IClickable() = default;
    virtual int Clicks() const = 0;
};

// Component and IClickable are unrelated bases, so a Ref to the interface has to follow the life
// of an engine object that the interface type knows nothing about.
class Button final : public Component, public IClickable {
    COMPONENT(Button, Component)

public:
    int Clicks() const override { return 3; }
};

class RefTest : public ::testing::Test {
protected:
    void SetUp() override { HookLog().clear(); }
    void TearDown() override { HookLog().clear(); }

    std::unique_ptr<World> world = World::CreateManual();
};

// Every way game code tests a handle must agree.
template <class T>
void ExpectEmpty(const Ref<T>& ref) {
    EXPECT_TRUE(ref == nullptr);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(ref.IsEmpty());
}

TEST_F(RefTest, ReadsTheObjectWhileItLives) {
    SceneObject& object = world->CreateObject("a");
    Button& button = object.AddComponent<Button>();
    Ref<SceneObject> objectRef = object;
    Ref<Button> buttonRef = &button;
    // A Ref to a derived type converts to a Ref to its base and still yields the same component.
    Ref<Component> baseRef = buttonRef;
    Ref<IClickable> clickable = &button;

    EXPECT_EQ(objectRef.Get(), &object);
    EXPECT_EQ(objectRef->Name(), "a");
    EXPECT_TRUE(buttonRef);
    EXPECT_TRUE(buttonRef != nullptr);
    EXPECT_EQ(baseRef.Get(), &button);
    EXPECT_EQ(clickable->Clicks(), 3);
    EXPECT_TRUE(buttonRef == Ref<Button>(button));
    // Both objects are alive here, so the comparison has to tell two targets apart and not just
    // live from empty.
    EXPECT_FALSE(Ref<SceneObject>(world->CreateObject("b")) == objectRef);
    ExpectEmpty(Ref<Button>());
    ExpectEmpty(Ref<Button>(nullptr));
}

TEST_F(RefTest, ReadsEmptyAsSoonAsTheObjectIsDestroyed) {
    SceneObject& parent = world->CreateObject("parent");
    SceneObject& child = world->CreateObject("child", &parent);
    Ref<SceneObject> parentRef = parent;
    Ref<SceneObject> childRef = child;
    Ref<Button> childButton = child.AddComponent<Button>();
    Ref<Transform> childTransform = child.GetTransform();
    Ref<IClickable> clickable = childButton.Get();
    Ref<SceneObject> bystander = world->CreateObject("bystander");

    // One call ends the whole subtree at once: the child, its Transform and its button read empty
    // along with the parent.
    world->Destroy(parent);
    // Before the end of the frame, while the objects are still in memory.
    ExpectEmpty(parentRef);
    ExpectEmpty(childRef);
    ExpectEmpty(childButton);
    ExpectEmpty(childTransform);
    ExpectEmpty(clickable);
    // A Ref made after the destruction must be empty too. The raw address may be used only here,
    // since Step frees the child.
    ExpectEmpty(Ref<SceneObject>(&child));
    EXPECT_TRUE(bystander);

    world->Step(0.1);
    ExpectEmpty(parentRef);
    ExpectEmpty(childButton);
    EXPECT_TRUE(bystander);
}

TEST_F(RefTest, DestroyedComponentReadsEmptyWhileItsObjectLives) {
    SceneObject& object = world->CreateObject("a");
    Ref<Button> button = object.AddComponent<Button>();
    world->Destroy(*button);
    ExpectEmpty(button);
    EXPECT_TRUE(Ref<SceneObject>(object));
    world->Step(0.1);
    ExpectEmpty(button);
}

TEST_F(RefTest, ReusedSlotsNeverRevealTheirNewOccupant) {
    std::vector<Ref<SceneObject>> stale;
    std::vector<Ref<Button>> staleButtons;
    std::vector<ObjectRegistry::Handle> freedHandles;
    for (int i = 0; i < 4; ++i) {
        SceneObject& object = world->CreateObject("old");
        stale.emplace_back(object);
        staleButtons.emplace_back(object.AddComponent<Button>());
        // Saved now because a Ref that reads empty can no longer give the handle of its object.
        freedHandles.push_back(object.Handle());
        world->Destroy(object);
    }
    world->Step(0.1);

    std::vector<Ref<SceneObject>> fresh;
    // Each object takes three slots: itself, its Transform and its button. The four old ones freed
    // 12, and these twelve need 36, which leaves ample demand for the old slots.
    for (int i = 0; i < 12; ++i) {
        SceneObject& object = world->CreateObject("new");
        object.AddComponent<Button>();
        fresh.emplace_back(object);
    }
    // The test means something only if the old slots were taken again.
    bool reused = false;
    for (const auto& ref : fresh) {
        for (const auto& handle : freedHandles) {
            // Only the index is compared, as it tells which slot an object occupies.
            reused = reused || ref->Handle().index == handle.index;
        }
    }
    ASSERT_TRUE(reused);

    for (const auto& ref : stale) {
        ExpectEmpty(ref);
    }
    for (const auto& ref : staleButtons) {
        ExpectEmpty(ref);
    }
    for (const auto& ref : fresh) {
        EXPECT_EQ(ref->Name(), "new");
    }
}

TEST_F(RefTest, SlotFreedByDestroyIsReusedSafelyWithinTheSameFrame) {
    SceneObject& doomed = world->CreateObject("doomed");
    Ref<SceneObject> stale = doomed;
    world->Destroy(doomed);
    // The slot is free at once, so this object may take it while the old one still awaits freeing.
    Ref<SceneObject> fresh = world->CreateObject("fresh");
    // Frees the doomed object, which must not disturb a new one that may already sit in the same
    // slot.
    world->Step(0.1);

    ExpectEmpty(stale);
    // Stops the test before the Ref is dereferenced below.
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->Name(), "fresh");
}

TEST_F(RefTest, RegistryCountsOnlyLiveObjects) {
    std::size_t before = world->Registry().LiveCount();
    SceneObject& object = world->CreateObject("a");  // the object and its Transform
    object.AddComponent<Button>();
    // The object, its Transform and the button make three.
    EXPECT_EQ(world->Registry().LiveCount(), before + 3);
    world->Destroy(object);
    // The count drops when Destroy is called. The frame that frees the memory must not subtract
    // the same objects again.
    EXPECT_EQ(world->Registry().LiveCount(), before);
    world->Step(0.1);
    EXPECT_EQ(world->Registry().LiveCount(), before);
}

}  // namespace
