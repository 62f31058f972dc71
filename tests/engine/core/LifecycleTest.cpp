/*
 * Steps a small world by hand and pins down which component hooks run, in what order and in which
 * frame. Test components add entries such as "a.Awake" to one shared log, and a test changes
 * objects, then compares what TakeHookLog returns. Taking the log also empties it, so a comparison
 * covers what happened since the last take, and a bare take discards setup entries. Waking,
 * enabling and disabling happen inside the call that causes them, while Start, the updates and the
 * end hooks of destroyed objects wait for Step. The last tests cover lookups, detached objects and
 * cached lists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "tests/engine/core/TestComponents.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using namespace core_test;

// The log outlives a single test, so it is cleared on both sides. The world member is destroyed
// only after TearDown, so an entry logged during its destruction is dropped by the next SetUp.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { HookLog().clear(); }
    void TearDown() override { HookLog().clear(); }

    std::unique_ptr<World> world = World::CreateManual();
};

// Turns itself off while waking, as a component that waits for data would.
class DisablesInAwake : public Component {
    COMPONENT(DisablesInAwake, Component)

protected:
    void Awake() override {
        RecordHook(*this, "Awake");
        // Runs before Awake has returned, so the enabled state has to be read after the hook. A
        // value read before it would still lead to OnEnable.
        SetEnabled(false);
    }
    void OnEnable() override { RecordHook(*this, "OnEnable"); }
    void Start() override { RecordHook(*this, "Start"); }
    void Update() override { RecordHook(*this, "Update"); }
};

// Removes itself as soon as it wakes, as a component finding a duplicate of itself does.
class DestroysInAwake : public Component {
    COMPONENT(DestroysInAwake, Component)

protected:
    void Awake() override {
        RecordHook(*this, "Awake");
        // The world is still inside this component's wake-up here, and AddComponent has yet to
        // return a reference to it. Destroy therefore marks the component now and leaves its end
        // hook to the end of the frame.
        GetWorld().Destroy(*this);
    }
    void OnEnable() override { RecordHook(*this, "OnEnable"); }
    void OnDestroy() override { RecordHook(*this, "OnDestroy"); }
};

TEST_F(LifecycleTest, ActiveObjectWakesAtOnceAndStartsInTheNextFrame) {
    SceneObject& object = world->CreateObject("a");
    object.AddComponent<Recorder>();
    // No Step is needed: AddComponent on an active object runs both hooks before it returns.
    EXPECT_THAT(TakeHookLog(), ElementsAre("a.Awake", "a.OnEnable"));

    // The first frame runs the pending Start ahead of its own Update. The second frame shows that
    // Start is not repeated.
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    SceneObject& object = world->CreateObject("a");
    object.SetActive(false);
    object.AddComponent<LifeRecorder>();
    // A whole frame passes while the object is inactive, to show that stepping does not wake it or
    // queue a Start.
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), IsEmpty());

    object.SetActive(true);
    EXPECT_THAT(TakeHookLog(), ElementsAre("a.Awake", "a.OnEnable"));
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("a.Start"));
}

TEST_F(LifecycleTest, ObjectUnderInactiveParentWakesWhenTheParentIsActivated) {
    SceneObject& parent = world->CreateObject("parent");
    parent.SetActive(false);
    SceneObject& child = world->CreateObject("child", &parent);
    child.AddComponent<LifeRecorder>();
    SceneObject& grandchild = world->CreateObject("grandchild", &child);
    grandchild.AddComponent<LifeRecorder>();
    // ActiveSelf is the object's own flag, while IsActiveInHierarchy also depends on the
    // ancestors. The child's flag is still true, but its parent is off, so it counts as inactive.
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_THAT(TakeHookLog(), IsEmpty());

    parent.SetActive(true);
    // The wake-up goes down the tree, and the child finishes both of its hooks before the
    // grandchild begins.
    EXPECT_THAT(TakeHookLog(), ElementsAre("child.Awake", "child.OnEnable", "grandchild.Awake", "grandchild.OnEnable"));
}

TEST_F(LifecycleTest, DetachedObjectRunsNoHooksUntilPlaced) {
    // The caller owns this object and it is in no scene, so its components stay asleep although
    // nobody deactivated it.
    std::unique_ptr<SceneObject> detached = world->CreateDetached("a");
    LifeRecorder& component = detached->AddComponent<LifeRecorder>();
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), IsEmpty());
    EXPECT_FALSE(component.HasAwoken());

    // Handing over the pointer is what triggers the wake-up. The object itself does not move in
    // memory, so the component reference taken earlier stays valid.
    world->AddRoot(std::move(detached), world->ActiveScene());
    EXPECT_THAT(TakeHookLog(), ElementsAre("a.Awake", "a.OnEnable"));
    EXPECT_TRUE(component.HasAwoken());
}

TEST_F(LifecycleTest, DisabledComponentWakesButIsNotEnabledOrStarted) {
    SceneObject& object = world->CreateObject("a");
    // The object is switched off first so that the component can be disabled before it wakes. On
    // an active object AddComponent would already have run OnEnable.
    object.SetActive(false);
    Recorder& component = object.AddComponent<Recorder>();
    component.SetEnabled(false);
    object.SetActive(true);
    // Awake needs only an active object. OnEnable needs the component to be enabled as well.
    EXPECT_THAT(TakeHookLog(), ElementsAre("a.Awake"));
    EXPECT_FALSE(component.IsActiveAndEnabled());

    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), IsEmpty());

    component.SetEnabled(true);
    EXPECT_THAT(TakeHookLog(), ElementsAre("a.OnEnable"));
    // Start was held back, not lost: it runs in the first frame after the component is enabled,
    // before that frame's Update.
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentDisabledInsideAwakeGetsNoOnEnable) {
    SceneObject& object = world->CreateObject("a");
    object.AddComponent<DisablesInAwake>();
    // The frame is stepped so that a Start or Update that wrongly followed would also show up in
    // the log.
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("a.Awake"));
}

TEST_F(LifecycleTest, ComponentDestroyedInsideAwakeIsNeverEnabled) {
    SceneObject& object = world->CreateObject("a");
    // The component is already destroyed when AddComponent returns, so the Ref made from the
    // returned reference reads empty from the beginning.
    Ref<DestroysInAwake> component = object.AddComponent<DestroysInAwake>();
    EXPECT_FALSE(component);
    world->Step(0.1);
    // OnDestroy runs because the component woke. OnDisable is missing because OnEnable never ran,
    // and the two come as a pair.
    EXPECT_THAT(TakeHookLog(), ElementsAre("a.Awake", "a.OnDestroy"));
    // The one component left is the object's Transform.
    EXPECT_EQ(object.Components().size(), 1U);
}

TEST_F(LifecycleTest, EnableAndDisableFollowEveryChangeButAwakeAndStartRunOnce) {
    SceneObject& parent = world->CreateObject("parent");
    SceneObject& child = world->CreateObject("child", &parent);
    LifeRecorder& component = child.AddComponent<LifeRecorder>();
    world->Step(0.1);
    TakeHookLog();

    parent.SetActive(false);
    EXPECT_THAT(TakeHookLog(), ElementsAre("child.OnDisable"));
    // Already off through the parent: nothing changes for the child's components.
    child.SetActive(false);
    component.SetEnabled(false);
    EXPECT_THAT(TakeHookLog(), IsEmpty());

    // Three switches are now off: the parent, the child and the component. They are turned back on
    // one at a time, and OnEnable runs only when the last of them is on.
    parent.SetActive(true);
    child.SetActive(true);
    EXPECT_THAT(TakeHookLog(), IsEmpty());
    component.SetEnabled(true);
    EXPECT_THAT(TakeHookLog(), ElementsAre("child.OnEnable"));

    component.SetEnabled(false);
    // Setting the value it already has must do nothing, so two calls give a single OnDisable.
    component.SetEnabled(false);
    EXPECT_THAT(TakeHookLog(), ElementsAre("child.OnDisable"));
    component.SetEnabled(true);
    // The component started in the first frame, so this frame must add no second Start after
    // OnEnable.
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("child.OnEnable"));
}

TEST_F(LifecycleTest, InactiveObjectsAndDisabledComponentsDoNotUpdate) {
    SceneObject& parent = world->CreateObject("parent");
    SceneObject& child = world->CreateObject("child", &parent);
    child.AddComponent<Recorder>();
    Recorder& other = world->CreateObject("other").AddComponent<Recorder>();
    world->Step(0.1);
    TakeHookLog();

    // Covers both ways of being off: the child's component through its parent, the other one
    // through its own flag.
    parent.SetActive(false);
    other.SetEnabled(false);
    // Drops the OnDisable entries so that the check below sees the frame alone.
    TakeHookLog();
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), IsEmpty());
}

TEST_F(LifecycleTest, UpdatesRunInWakeOrderAndAllUpdatesPrecedeLateUpdates) {
    world->CreateObject("a").AddComponent<Recorder>();
    SceneObject& late = world->CreateObject("b");
    // Created second but woken last, so creation order (a, b, c) and wake order (a, c, b) differ
    // and the test can tell them apart.
    late.SetActive(false);
    late.AddComponent<Recorder>();
    world->CreateObject("c").AddComponent<Recorder>();
    late.SetActive(true);
    world->Step(0.1);
    TakeHookLog();

    world->Step(0.1);
    // The late updates repeat the wake order, and the first of them waits until the last Update is
    // done.
    EXPECT_THAT(TakeHookLog(), ElementsAre("a.Update", "c.Update", "b.Update", "a.LateUpdate", "c.LateUpdate", "b.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    Recorder& spawner = world->CreateObject("spawner").AddComponent<Recorder>();
    world->Step(0.1);
    TakeHookLog();

    spawner.onUpdate = [](Recorder& self) {
        // The new component wakes in the middle of the spawner's Update, but it joins neither the
        // remaining updates nor the late updates of this frame.
        self.GetWorld().CreateObject("spawned").AddComponent<Recorder>();
        // Limits the callback to one spawn. Otherwise the next Step would create another object
        // and log its hooks too.
        self.onUpdate = nullptr;
    };
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("spawner.Update", "spawned.Awake", "spawned.OnEnable", "spawner.LateUpdate"));

    world->Step(0.1);
    // The starts of a frame come before its updates, so the spawned component starts even before
    // the older spawner updates.
    EXPECT_THAT(TakeHookLog(),
                ElementsAre("spawned.Start", "spawner.Update", "spawned.Update", "spawner.LateUpdate", "spawned.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentAddedDuringStartWaitsForTheNextFrame) {
    Recorder& spawner = world->CreateObject("spawner").AddComponent<Recorder>();
    // Setting the callback after AddComponent is early enough, because Start waits for the first
    // Step.
    spawner.onStart = [](Recorder& self) { self.GetWorld().CreateObject("spawned").AddComponent<Recorder>(); };
    TakeHookLog();

    world->Step(0.1);
    // The spawned component wakes during the pass that runs the starts but is not added to it, so
    // it gets neither a Start nor updates until the next frame.
    EXPECT_THAT(TakeHookLog(),
                ElementsAre("spawner.Start", "spawned.Awake", "spawned.OnEnable", "spawner.Update", "spawner.LateUpdate"));
    world->Step(0.1);
    std::vector<std::string> log = TakeHookLog();
    // An assertion that stops the test, because calling front on an empty vector is undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "spawned.Start");
}

TEST_F(LifecycleTest, ComponentEnabledDuringUpdateStartsInTheNextFrame) {
    SceneObject& object = world->CreateObject("late");
    // Wakes before the enabler and so comes first in the update order, even though it is switched
    // off straight away.
    Recorder& late = object.AddComponent<Recorder>();
    late.SetEnabled(false);
    Recorder& enabler = world->CreateObject("enabler").AddComponent<Recorder>();
    world->Step(0.1);
    TakeHookLog();

    enabler.onUpdate = [&late](Recorder& self) {
        late.SetEnabled(true);
        self.onUpdate = nullptr;
    };
    world->Step(0.1);
    // The missing late.LateUpdate is the telling part: the component is enabled by the time late
    // updates run, yet it is left out because it has not started.
    EXPECT_THAT(TakeHookLog(), ElementsAre("enabler.Update", "late.OnEnable", "enabler.LateUpdate"));
    world->Step(0.1);
    // Being enabled again does not move a component to the back. The late one keeps the place it
    // got when it woke, ahead of the enabler.
    EXPECT_THAT(TakeHookLog(),
                ElementsAre("late.Start", "late.Update", "enabler.Update", "late.LateUpdate", "enabler.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentEnabledDuringAnotherStartWaitsForTheNextFrame) {
    Recorder& enabler = world->CreateObject("enabler").AddComponent<Recorder>();
    // Created after the enabler, so its turn to start would still be ahead when the enabler's
    // Start switches it on. The test shows that it is not taken into that pass.
    Recorder& late = world->CreateObject("late").AddComponent<Recorder>();
    late.SetEnabled(false);
    enabler.onStart = [&late](Recorder&) { late.SetEnabled(true); };
    TakeHookLog();

    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("enabler.Start", "late.OnEnable", "enabler.Update", "enabler.LateUpdate"));
    world->Step(0.1);
    std::vector<std::string> log = TakeHookLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "late.Start");
}

TEST_F(LifecycleTest, DestroyedObjectSkipsTheRestOfTheFrameAndRunsItsEndHooksAtTheEnd) {
    Recorder& killer = world->CreateObject("killer").AddComponent<Recorder>();
    // The victim wakes after the killer, so its Update is still due in the frame in which it is
    // destroyed and has to be skipped.
    SceneObject& victim = world->CreateObject("victim");
    victim.AddComponent<Recorder>();
    world->CreateObject("child", &victim).AddComponent<Recorder>();
    world->Step(0.1);
    TakeHookLog();

    killer.onUpdate = [&victim](Recorder& self) {
        self.GetWorld().Destroy(victim);
        self.onUpdate = nullptr;
    };
    world->Step(0.1);
    // The end hooks wait until the late updates are over, then run for the parent before its
    // child, with OnDisable ahead of OnDestroy on each object.
    EXPECT_THAT(TakeHookLog(), ElementsAre("killer.Update", "killer.LateUpdate", "victim.OnDisable", "victim.OnDestroy",
                                           "child.OnDisable", "child.OnDestroy"));
    EXPECT_EQ(world->Find("victim"), nullptr);
    // Only the killer is left as a root, since the child went with the victim.
    EXPECT_TRUE(world->ActiveScene().Roots().size() == 1);

    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("killer.Update", "killer.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyHooksDependOnWhatTheComponentReached) {
    // Never woken: no hooks at all. Woken but disabled: OnDestroy only.
    SceneObject& asleep = world->CreateObject("asleep");
    // Must come before AddComponent, or the component would wake at once and the case would not be
    // the one meant.
    asleep.SetActive(false);
    asleep.AddComponent<LifeRecorder>();
    SceneObject& disabled = world->CreateObject("disabled");
    disabled.AddComponent<LifeRecorder>().SetEnabled(false);
    SceneObject& inactive = world->CreateObject("inactive");
    inactive.AddComponent<LifeRecorder>();
    inactive.SetActive(false);
    // Discards the OnDisable that the disabled and the inactive component have already had.
    // Destroying them must not run it a second time.
    TakeHookLog();

    world->Destroy(asleep);
    world->Destroy(disabled);
    world->Destroy(inactive);
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("disabled.OnDestroy", "inactive.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyingAComponentEndsOnlyThatComponent) {
    SceneObject& object = world->CreateObject("a");
    Recorder& doomed = object.AddComponent<Recorder>();
    LifeRecorder& kept = object.AddComponent<LifeRecorder>();
    world->Step(0.1);
    TakeHookLog();

    world->Destroy(doomed);
    // Lookups skip the component as soon as Destroy returns, before the frame that runs its end
    // hooks.
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    world->Step(0.1);
    // Both components log under the same object name. The absence of a.Update shows that the
    // doomed one no longer takes part in the frame.
    EXPECT_THAT(TakeHookLog(), ElementsAre("a.OnDisable", "a.OnDestroy"));
    // The Transform and the kept component.
    EXPECT_EQ(object.Components().size(), 2U);
    EXPECT_EQ(object.GetComponent<LifeRecorder>(), &kept);
}

TEST_F(LifecycleTest, TransformCannotBeDestroyedOnItsOwn) {
    ErrorCapture capture;
    SceneObject& object = world->CreateObject("a");
    // The request is refused with one logged error, and the Transform stays alive with its object.
    world->Destroy(object.GetTransform());
    world->Step(0.1);
    EXPECT_FALSE(object.GetTransform().IsDestroyed());
    EXPECT_EQ(capture.errors.size(), 1U);
}

TEST_F(LifecycleTest, EndHooksRunOnceEvenWhenParentAndChildAreBothDestroyed) {
    SceneObject& parent = world->CreateObject("parent");
    parent.AddComponent<LifeRecorder>();
    SceneObject& child = world->CreateObject("child", &parent);
    child.AddComponent<LifeRecorder>();
    // This is the component, not its object. Destroying it ends the component alone, and the
    // grandchild object goes later, together with the child.
    LifeRecorder& grandchild = world->CreateObject("grandchild", &child).AddComponent<LifeRecorder>();
    TakeHookLog();

    // Child before parent and parent before child in one frame: each is freed once (ASan checks).
    world->Destroy(grandchild);
    world->Destroy(child);
    world->Destroy(parent);
    // The child is already marked, so this request adds nothing. The reference may still be used
    // because the memory is kept until Step.
    world->Destroy(child);
    world->Step(0.1);
    // The hooks follow the order of the requests, and a later request skips what an earlier one
    // has already ended.
    EXPECT_THAT(TakeHookLog(), ElementsAre("grandchild.OnDisable", "grandchild.OnDestroy", "child.OnDisable", "child.OnDestroy",
                                           "parent.OnDisable", "parent.OnDestroy"));
    EXPECT_TRUE(world->ActiveScene().Roots().empty());
}

TEST_F(LifecycleTest, DestroyRequestedFromOnDestroyIsHandledInTheSameFrame) {
    SceneObject& first = world->CreateObject("first");
    Recorder& firstRecorder = first.AddComponent<Recorder>();
    SceneObject& second = world->CreateObject("second");
    second.AddComponent<Recorder>();
    // This request arrives while the end of the frame is already working through destroyed
    // objects, so that work has to go on until no request is left.
    firstRecorder.onDestroy = [&second](Recorder& self) { self.GetWorld().Destroy(second); };
    world->Step(0.1);
    TakeHookLog();

    world->Destroy(first);
    world->Step(0.1);
    // The second object still updates in this frame, because it is destroyed only after the late
    // updates.
    EXPECT_THAT(TakeHookLog(), ElementsAre("second.Update", "second.LateUpdate", "first.OnDisable", "first.OnDestroy",
                                           "second.OnDisable", "second.OnDestroy"));
    EXPECT_TRUE(world->ActiveScene().Roots().empty());
}

TEST_F(LifecycleTest, ObjectDestroyedBeforeAnyFrameNeverStarts) {
    SceneObject& object = world->CreateObject("a");
    object.AddComponent<Recorder>();
    world->Destroy(object);
    world->Step(0.1);
    // The Start that was pending is dropped. OnDisable still runs because the component had been
    // enabled.
    EXPECT_THAT(TakeHookLog(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(LifecycleTest, ShuttingDownEndsEveryObjectIncludingSurvivors) {
    world->CreateObject("a").AddComponent<LifeRecorder>();
    SceneObject& survivor = world->CreateObject("survivor");
    survivor.AddComponent<LifeRecorder>();
    // Keeps the object across scene changes, but not across Shutdown.
    world->DontDestroyOnLoad(survivor);
    TakeHookLog();

    world->Shutdown();
    // Shutdown runs the end hooks itself, without a Step, for the scene's objects first and the
    // survivors after them.
    EXPECT_THAT(TakeHookLog(), ElementsAre("a.OnDisable", "a.OnDestroy", "survivor.OnDisable", "survivor.OnDestroy"));
    EXPECT_EQ(world->Registry().LiveCount(), 0U);

    // Still usable afterwards.
    world->CreateObject("b").AddComponent<LifeRecorder>();
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("b.Awake", "b.OnEnable", "b.Start"));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    SceneObject& hidden = world->CreateObject("hidden");
    hidden.SetActive(false);
    SceneObject& object = world->CreateObject("a");
    object.AddComponent<LifeRecorder>();
    TakeHookLog();

    // Moving an object changes its state in the hierarchy just as SetActive on an ancestor does,
    // and the hooks run inside the call.
    world->SetParent(object, &hidden);
    EXPECT_THAT(TakeHookLog(), ElementsAre("a.OnDisable"));
    // A null parent makes it a root again. Only OnEnable follows, as Awake runs once.
    world->SetParent(object, nullptr);
    EXPECT_THAT(TakeHookLog(), ElementsAre("a.OnEnable"));
}

TEST_F(LifecycleTest, FindSkipsInactiveAndFindsObjectsOfTypeOnlyWhenActiveUnlessAsked) {
    SceneObject& parent = world->CreateObject("parent");
    SceneObject& child = world->CreateObject("child", &parent);
    LifeRecorder& inner = child.AddComponent<LifeRecorder>();
    // Added after the inner one, yet listed first below: results follow the tree, parent before
    // child, and not the order of creation.
    LifeRecorder& outer = parent.AddComponent<LifeRecorder>();
    EXPECT_EQ(world->Find("child"), &child);

    child.SetActive(false);
    EXPECT_EQ(world->Find("child"), nullptr);
    EXPECT_THAT(world->FindObjectsOfType<LifeRecorder>(), ElementsAre(&outer));
    // Passing true includes components on inactive objects.
    EXPECT_THAT(world->FindObjectsOfType<LifeRecorder>(true), ElementsAre(&outer, &inner));
    EXPECT_EQ(world->FindObjectOfType<Recorder>(), nullptr);
}

TEST(DetachedObjects, DestroyingOneItsCallerOwnsOnlyMarksIt) {
    auto world = World::CreateManual();
    std::unique_ptr<SceneObject> detached = world->CreateDetached("Staging");
    Ref<SceneObject> ref = detached.get();
    // The caller's pointer owns the object, so the world may mark it destroyed but must not keep
    // it for freeing at the end of the frame.
    world->Destroy(*detached);
    EXPECT_FALSE(ref);
    detached.reset();  // the owner frees it before the frame ends
    world->Step(0.1);  // the end of the frame must not touch it again
    EXPECT_FALSE(ref);
}

// A final type (matched by exact type) and a type matched through its base, for the cached lists.
class CachedListProbe final : public Component {
    COMPONENT(CachedListProbe, Component)
};

// The world's cached list of a type must read what a walk of the tree finds after every kind of
// change, or a per-frame user (the camera, sprites, the event system's raycasters) would keep a
// destroyed or hidden object.
TEST_F(LifecycleTest, CachedListsOfATypeFollowEveryChangeOfTheTree) {
    auto probe = [this](SceneObject& object) { return &object.AddComponent<CachedListProbe>(); };
    auto expectCurrent = [this](const char* after) {
        // The fresh walk of the tree is the reference. Comparing the vectors checks the order as
        // well as the members.
        EXPECT_EQ(world->ObjectsOfType<CachedListProbe>(), world->FindObjectsOfType<CachedListProbe>()) << after;
        EXPECT_EQ(world->ObjectsOfType<Recorder>(), world->FindObjectsOfType<Recorder>()) << after;
    };
    SceneObject& a = world->CreateObject("A");
    SceneObject& b = world->CreateObject("B");
    probe(a);
    expectCurrent("adding a component");
    SceneObject& child = world->CreateObject("Child", &b);
    CachedListProbe* childProbe = probe(child);
    child.AddComponent<Recorder>();
    expectCurrent("adding a child");
    b.SetActive(false);
    expectCurrent("deactivating the parent");
    // A fixed count, so that the test does not rest only on two lists agreeing: A's probe remains
    // and the child's is hidden with B.
    EXPECT_EQ(world->ObjectsOfType<CachedListProbe>().size(), 1u);
    // The child becomes active here without any change to an active flag, so the lists have to
    // follow moves too.
    world->SetParent(child, &a);
    expectCurrent("moving the child under an active parent");
    // Index 5 lies beyond the two roots, and B already is a root. Wherever these calls leave the
    // roots, the cached order must match the walk.
    world->MoveSibling(a, 5);
    world->SetParent(b, nullptr);
    b.SetActive(true);
    probe(b);
    expectCurrent("moving roots and activating");
    world->DontDestroyOnLoad(a);
    expectCurrent("keeping a root across scenes");
    world->Destroy(*childProbe);
    expectCurrent("destroying a component");
    SceneObject& copy = world->Instantiate(a);
    expectCurrent("instantiating");
    world->Destroy(copy);
    expectCurrent("destroying an object");
    world->Step(0.1);
    expectCurrent("freeing");
    // The probes on A and B remain. The child's was destroyed on its own, and the copy is gone
    // with what it held.
    EXPECT_EQ(world->ObjectsOfType<CachedListProbe>().size(), 2u);
    // Read after the frame that freed objects, so the next frame has nothing left to change.
    std::uint64_t version = world->TreeVersion();
    world->Step(0.1);
    EXPECT_EQ(world->TreeVersion(), version) << "a frame that changes nothing keeps the lists";
}

}  // namespace
