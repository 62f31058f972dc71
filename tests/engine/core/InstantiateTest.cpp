/*
 * Checks what World::Instantiate copies from an object tree and what it leaves alone.
 * BuildTemplate makes a detached tree whose fields are set to values unlike their defaults, with
 * references inward, outward and to null. The tests copy it and look at saved fields, redirected
 * references, the life cycle hooks and the resulting pose. Fields reach the copying code through
 * the Reflect methods, where a flag marks those that are not saved. The hook log is shared state:
 * the fixture clears it around each test, and tests take it to drop entries from their setup.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/FieldFlags.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/core/World.h"
#include "tests/engine/core/TestComponents.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using namespace core_test;

// The template uses Silk because Cotton is the default, so a fabric that was not copied would be
// noticed.
enum class Fabric { Cotton, Silk, Denim };

// A nested record, as outfit slots are stored.
struct Slot {
    std::string label;
    Ref<SceneObject> target;
    std::int32_t cachedIndex = 0;

    void Reflect(FieldVisitor& fields) {
        fields.Field("label", label);
        fields.Field("target", target);
        // The flag works on a record's field just as on a component's: a copy gets 0 here while
        // label and target are carried over.
        fields.Field("cachedIndex", cachedIndex, FieldFlags::NotSaved);
    }
};

// Holds one field for each kind of value that copying has to handle: plain values, an enum,
// structs, arrays, references to objects and components, and records alone and in an array.
class Outfit : public Component {
    COMPONENT(Outfit, Component)

public:
    std::string title;
    std::int32_t count = 0;
    float weight = 0.0f;
    double price = 0.0;
    bool favourite = false;
    Fabric fabric = Fabric::Cotton;
    Vector3 offset;
    Color tint;
    std::vector<std::int32_t> sizes;
    Ref<SceneObject> self;
    Ref<SceneObject> hat;
    Ref<Outfit> hatOutfit;
    Ref<Transform> featherTransform;
    Ref<SceneObject> outside;
    // Typed as the base class but set to a Transform, so a reference through a base type is
    // covered too.
    Ref<Component> outsideComponent;
    std::vector<Ref<Outfit>> parts;
    Slot slot;
    std::vector<Slot> slots;
    std::int32_t runtimeCounter = 0;
    Ref<SceneObject> runtimeTarget;

private:
    // A visitor sees only what is passed here, so a new field needs its own line to take part in
    // copying. It sits at the class's own level; derived classes list just their additions.
    void Reflect(FieldVisitor& fields) {
        fields.Field("title", title);
        fields.Field("count", count);
        fields.Field("weight", weight);
        fields.Field("price", price);
        fields.Field("favourite", favourite);
        fields.Field("fabric", fabric);
        fields.Field("offset", offset);
        fields.Field("tint", tint);
        fields.Field("sizes", sizes);
        fields.Field("self", self);
        fields.Field("hat", hat);
        fields.Field("hatOutfit", hatOutfit);
        fields.Field("featherTransform", featherTransform);
        fields.Field("outside", outside);
        fields.Field("outsideComponent", outsideComponent);
        fields.Field("parts", parts);
        fields.Field("slot", slot);
        fields.Field("slots", slots);
        fields.Field("runtimeCounter", runtimeCounter, FieldFlags::NotSaved);
        fields.Field("runtimeTarget", runtimeTarget, FieldFlags::NotSaved);
    }
};

// Its own level of fields on top of the base class's.
class FancyOutfit final : public Outfit {
    COMPONENT(FancyOutfit, Outfit)

public:
    std::int32_t sparkle = 0;

private:
    // Does not call the base version. The copy test checks title as well as sparkle, so both
    // levels have to be visited.
    void Reflect(FieldVisitor& fields) { fields.Field("sparkle", sparkle); }
};

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override { HookLog().clear(); }
    void TearDown() override { HookLog().clear(); }

    // outfit (FancyOutfit, LifeRecorder)
    //   hat (Outfit, LifeRecorder)
    //     feather
    //   shoes (inactive, LifeRecorder)
    std::unique_ptr<SceneObject> BuildTemplate() {
        // Detached objects run no hooks, so the recorders added below leave the log empty until a
        // copy is placed.
        auto root = world->CreateDetached("outfit");
        root->SetLayer(5);
        auto& fancy = root->AddComponent<FancyOutfit>();
        root->AddComponent<LifeRecorder>();
        SceneObject& hat = world->AddChild(world->CreateDetached("hat"), *root);
        auto& hatOutfit = hat.AddComponent<Outfit>();
        hat.AddComponent<LifeRecorder>();
        SceneObject& feather = world->AddChild(world->CreateDetached("feather"), hat);
        SceneObject& shoes = world->AddChild(world->CreateDetached("shoes"), *root);
        // Inactive in the template, which lets the tests see that the copy keeps this state and
        // stays asleep.
        shoes.SetActive(false);
        shoes.AddComponent<LifeRecorder>();

        fancy.title = "party dress";
        fancy.count = 7;
        fancy.weight = 1.5f;
        fancy.price = 9.99;
        fancy.favourite = true;
        fancy.fabric = Fabric::Silk;
        fancy.offset = {1.0f, 2.0f, 3.0f};
        fancy.tint = Color::Red();
        fancy.sizes = {1, 2, 3};
        fancy.self = *root;
        fancy.hat = hat;
        fancy.hatOutfit = hatOutfit;
        fancy.featherTransform = feather.GetTransform();
        // Belongs to the live scene and not to this tree, so a copy must go on pointing at the
        // very same object.
        fancy.outside = outsideObject;
        fancy.outsideComponent = outsideObject.GetTransform();
        // Three cases in one array: another component of the tree, the component that holds the
        // array, and null.
        fancy.parts = {hatOutfit, fancy, nullptr};
        // The 42 is there to be lost: cachedIndex is not saved, so copies show 0.
        fancy.slot = {"head", hat, 42};
        fancy.slots = {{"feet", shoes, 5}, {"world", outsideObject, 6}};
        // This and the next field are set only to prove that a copy does not take them over.
        fancy.runtimeCounter = 99;
        fancy.runtimeTarget = hat;
        fancy.sparkle = 11;
        hatOutfit.title = "hat";
        hatOutfit.self = hat;
        hatOutfit.hat = *root;  // points up to the root of the tree
        return root;
    }

    std::unique_ptr<World> world = World::CreateManual();
    // Must stay below the world, since members are initialised in order of declaration and this
    // one is created by it.
    SceneObject& outsideObject = world->CreateObject("outside");
};

TEST_F(InstantiateTest, CopiesTheTreeWithItsSavedFields) {
    auto original = BuildTemplate();
    // The copy is owned by the world, while the original still belongs to the test and is freed at
    // its end.
    SceneObject& copy = world->Instantiate(*original);

    EXPECT_EQ(copy.Name(), "outfit");
    EXPECT_EQ(copy.Layer(), 5);
    ASSERT_EQ(copy.Children().size(), 2U);
    SceneObject* hat = copy.FindChild("hat");
    SceneObject* shoes = copy.FindChild("shoes");
    ASSERT_NE(hat, nullptr);
    ASSERT_NE(copy.FindChild("hat/feather"), nullptr);
    ASSERT_NE(shoes, nullptr);
    EXPECT_FALSE(shoes->ActiveSelf());
    EXPECT_EQ(hat->Parent(), &copy);

    auto* fancy = copy.GetComponent<FancyOutfit>();
    ASSERT_NE(fancy, nullptr);
    // Guards the checks that follow: they would pass trivially if the original's component were
    // returned.
    EXPECT_NE(fancy, original->GetComponent<FancyOutfit>());
    EXPECT_EQ(fancy->title, "party dress");
    EXPECT_EQ(fancy->count, 7);
    EXPECT_FLOAT_EQ(fancy->weight, 1.5f);
    EXPECT_DOUBLE_EQ(fancy->price, 9.99);
    EXPECT_TRUE(fancy->favourite);
    EXPECT_EQ(fancy->fabric, Fabric::Silk);
    EXPECT_EQ(fancy->offset, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(fancy->tint, Color::Red());
    EXPECT_THAT(fancy->sizes, ElementsAre(1, 2, 3));
    EXPECT_EQ(fancy->sparkle, 11);
    EXPECT_EQ(hat->GetComponent<Outfit>()->title, "hat");
}

TEST_F(InstantiateTest, LeavesFieldsMarkedNotSavedAtTheirDefaults) {
    auto original = BuildTemplate();
    auto* fancy = world->Instantiate(*original).GetComponent<FancyOutfit>();

    EXPECT_EQ(fancy->runtimeCounter, 0);
    // Not merely redirected to the copied hat: a reference that is not saved stays empty.
    EXPECT_FALSE(fancy->runtimeTarget);
    // Inside records too, alone and in arrays.
    EXPECT_EQ(fancy->slot.label, "head");
    EXPECT_EQ(fancy->slot.cachedIndex, 0);
    ASSERT_EQ(fancy->slots.size(), 2U);
    EXPECT_EQ(fancy->slots[0].label, "feet");
    EXPECT_EQ(fancy->slots[0].cachedIndex, 0);
    EXPECT_EQ(fancy->slots[1].cachedIndex, 0);
}

TEST_F(InstantiateTest, PointsReferencesIntoTheTreeAtTheCopyAndKeepsOutsideOnes) {
    auto original = BuildTemplate();
    SceneObject& copy = world->Instantiate(*original);
    SceneObject& hat = *copy.FindChild("hat");
    SceneObject& shoes = *copy.FindChild("shoes");
    auto& fancy = *copy.GetComponent<FancyOutfit>();
    auto& hatOutfit = *hat.GetComponent<Outfit>();

    // References to objects inside the copied tree must land on their counterparts in the copy,
    // whatever their depth or direction.
    EXPECT_EQ(fancy.self.Get(), &copy);
    EXPECT_EQ(fancy.hat.Get(), &hat);
    EXPECT_EQ(fancy.hatOutfit.Get(), &hatOutfit);
    EXPECT_EQ(fancy.featherTransform.Get(), &copy.FindChild("hat/feather")->GetTransform());
    EXPECT_EQ(fancy.outside.Get(), &outsideObject);
    EXPECT_EQ(fancy.outsideComponent.Get(), &outsideObject.GetTransform());
    ASSERT_EQ(fancy.parts.size(), 3U);
    EXPECT_EQ(fancy.parts[0].Get(), &hatOutfit);
    // The component refers to itself from within an array, so the copy has to name itself and not
    // the original.
    EXPECT_EQ(fancy.parts[1].Get(), &fancy);
    // A null entry keeps its place, so the array still has three elements.
    EXPECT_FALSE(fancy.parts[2]);
    EXPECT_EQ(fancy.slot.target.Get(), &hat);
    EXPECT_EQ(fancy.slots[0].target.Get(), &shoes);
    EXPECT_EQ(fancy.slots[1].target.Get(), &outsideObject);
    EXPECT_EQ(hatOutfit.self.Get(), &hat);
    // Points from child to parent, the reverse of the order in which a tree is walked from its
    // root.
    EXPECT_EQ(hatOutfit.hat.Get(), &copy);

    // The original still points into itself.
    auto& source = *original->GetComponent<FancyOutfit>();
    EXPECT_EQ(source.self.Get(), original.get());
    EXPECT_EQ(source.hat.Get(), original->FindChild("hat"));
    EXPECT_EQ(source.parts[1].Get(), &source);
    EXPECT_EQ(source.slot.target.Get(), original->FindChild("hat"));
    // The default is given to the copy alone; the original keeps its own runtime value.
    EXPECT_EQ(source.runtimeCounter, 99);
}

TEST_F(InstantiateTest, CopyingASubtreeKeepsReferencesToTheRestOfTheOriginal) {
    // The template is a temporary and is gone after this line. The live copy made from it serves
    // as the original from here on.
    SceneObject& original = world->Instantiate(*BuildTemplate());
    SceneObject& originalHat = *original.FindChild("hat");
    SceneObject& hatCopy = world->Instantiate(originalHat);
    auto& outfit = *hatCopy.GetComponent<Outfit>();
    EXPECT_EQ(outfit.self.Get(), &hatCopy);
    // The hat's reference up to the root leads out of the part being copied, so it is kept as it
    // is, pointing at the original root.
    EXPECT_EQ(outfit.hat.Get(), &original);
}

TEST_F(InstantiateTest, TemplatesRunNoHooksAndTheCopyWakesWhenPlaced) {
    SceneObject& stored = world->StoreTemplate("outfits/party", BuildTemplate());
    EXPECT_EQ(world->FindTemplate("outfits/party"), &stored);
    EXPECT_EQ(world->FindTemplate("outfits/missing"), nullptr);
    // A stored template belongs to no scene, which is why the step below wakes nothing and Find
    // does not see it.
    EXPECT_EQ(stored.GetScene(), nullptr);
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), IsEmpty());
    // Templates are not part of the scene.
    EXPECT_EQ(world->Find("outfit"), nullptr);

    SceneObject& copy = world->Instantiate(stored);
    // The inactive "shoes" stay asleep.
    EXPECT_THAT(TakeHookLog(), ElementsAre("outfit.Awake", "outfit.OnEnable", "hat.Awake", "hat.OnEnable"));
    // Waking the copy must not mark the template as awake.
    EXPECT_FALSE(stored.GetComponent<LifeRecorder>()->HasAwoken());
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("outfit.Start", "hat.Start"));

    // Activating the child runs its Awake and OnEnable at once, and again leaves Start to the
    // following step.
    copy.FindChild("shoes")->SetActive(true);
    EXPECT_THAT(TakeHookLog(), ElementsAre("shoes.Awake", "shoes.OnEnable"));
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("shoes.Start"));
}

TEST_F(InstantiateTest, CopiesEnabledStateAndActiveState) {
    SceneObject& original = world->CreateObject("original");
    // The component is disabled before the object is switched off, so the copy has two separate
    // states to take over.
    original.AddComponent<LifeRecorder>().SetEnabled(false);
    original.SetActive(false);
    // Drops what the original logged on its own, so that the log below belongs to the copy.
    TakeHookLog();

    SceneObject& copy = world->Instantiate(original);
    EXPECT_THAT(TakeHookLog(), IsEmpty());
    copy.SetActive(true);
    // The copy keeps the name "original". Awake runs because the object became active, but a
    // disabled component gets no OnEnable.
    EXPECT_THAT(TakeHookLog(), ElementsAre("original.Awake"));
    EXPECT_FALSE(copy.GetComponent<LifeRecorder>()->IsEnabled());
}

TEST_F(InstantiateTest, CopyOfALiveObjectWakesWithoutTouchingTheOriginal) {
    SceneObject& original = world->CreateObject("live");
    original.AddComponent<LifeRecorder>();
    world->Step(0.1);
    TakeHookLog();

    SceneObject& copy = world->Instantiate(original, &outsideObject);
    EXPECT_EQ(copy.Parent(), &outsideObject);
    EXPECT_THAT(TakeHookLog(), ElementsAre("live.Awake", "live.OnEnable"));
    world->Step(0.1);
    // A single Start: the copy begins its life anew though the original had already started, and
    // the original is not started again.
    EXPECT_THAT(TakeHookLog(), ElementsAre("live.Start"));
}

TEST_F(InstantiateTest, LeavesOutPartsOfTheOriginalThatAreBeingDestroyed) {
    SceneObject& original = world->CreateObject("original");
    world->CreateObject("doomed", &original);
    world->CreateObject("kept", &original);
    // No step runs between this and the copy, so the copying has to skip what is only marked for
    // destruction, for a child here and for a component below.
    world->Destroy(*original.FindChild("doomed"));
    original.AddComponent<LifeRecorder>();
    world->Destroy(*original.GetComponent<LifeRecorder>());

    SceneObject& copy = world->Instantiate(original);
    ASSERT_EQ(copy.Children().size(), 1U);
    EXPECT_EQ(copy.Children()[0]->Name(), "kept");
    EXPECT_EQ(copy.GetComponent<LifeRecorder>(), nullptr);
}

// The holder scales the local position (1, 0) to (2, 0), turns it by 90 degrees to (0, 2) and
// moves it by (10, 0), which gives (10, 2). The rotations add up to 90 + 15 = 105 and the scale is
// 2 × 1 = 2. A copy without a parent must take these as its own values.
TEST_F(InstantiateTest, WithoutAParentTheCopyKeepsTheWorldPose) {
    SceneObject& holder = world->CreateObject("holder");
    holder.GetTransform().SetLocalPosition({10.0f, 0.0f});
    holder.GetTransform().SetLocalRotation(90.0f);
    holder.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    SceneObject& original = world->CreateObject("original", &holder);
    original.GetTransform().SetLocalPosition({1.0f, 0.0f});
    original.GetTransform().SetLocalRotation(15.0f);

    Transform& copy = world->Instantiate(original).GetTransform();
    EXPECT_EQ(copy.Parent(), nullptr);
    EXPECT_NEAR(copy.Position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(copy.Position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(copy.Rotation(), 105.0f, 1e-4f);
    EXPECT_NEAR(copy.LossyScale().x, 2.0f, 1e-4f);
}

TEST_F(InstantiateTest, UnderAParentTheCopyKeepsTheLocalPoseUnlessPlacedInWorldSpace) {
    SceneObject& original = world->CreateObject("original");
    original.GetTransform().SetLocalPosition({4.0f, 2.0f});
    original.GetTransform().SetLocalRotation(30.0f);
    original.GetTransform().SetLocalScale({3.0f, 3.0f, 1.0f});
    SceneObject& parent = world->CreateObject("parent");
    parent.GetTransform().SetLocalPosition({-2.0f, 6.0f});
    parent.GetTransform().SetLocalRotation(90.0f);
    parent.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});

    // The local numbers are taken over unchanged, so the copy appears elsewhere in the world than
    // the original.
    Transform& local = world->Instantiate(original, &parent).GetTransform();
    EXPECT_EQ(local.LocalPosition(), Vector3(4.0f, 2.0f));
    EXPECT_FLOAT_EQ(local.LocalRotation(), 30.0f);
    EXPECT_EQ(local.LocalScale(), Vector3(3.0f, 3.0f, 1.0f));

    // The third argument keeps the world pose, so the local values must be worked out backwards.
    // The offset from the parent is (4, 2) - (-2, 6) = (6, -4); turned back by 90 degrees it is
    // (-4, -6), and halved by the scale (-2, -3). Local rotation becomes 30 - 90 = -60 and local
    // scale 3 / 2 = 1.5.
    Transform& placed = world->Instantiate(original, &parent, true).GetTransform();
    EXPECT_EQ(placed.Parent(), &parent.GetTransform());
    // Compared with a tolerance, as the way into the parent's space and back goes through
    // rounding; the purely local copy above can be compared exactly.
    EXPECT_NEAR(placed.Position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(placed.Position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(placed.Rotation(), 30.0f, 1e-4f);
    EXPECT_NEAR(placed.LossyScale().x, 3.0f, 1e-4f);
    EXPECT_NEAR(placed.LossyScale().y, 3.0f, 1e-4f);
}

}  // namespace
