/*
 * Checks the start-up work of a component base class: it links flagged fields, reports bad field
 * values as errors, and only then lets the subclass's OnAwake run. Small test components declare
 * their fields in Reflect, which gives the base class names, values and flags. Most tests build a
 * detached object tree, set or break fields, and place the root in the world, which wakes the
 * components; they then read the links, isInitialized and the captured log. Fields must be set
 * before placing, since the checks run once, at the first initialisation.
 */
#include "util/CheckedBehaviour.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/World.h"
#include "tests/support/LogCapture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

class Hanger : public Component {
    COMPONENT(Hanger, Component)
};

class Shelf : public Component {
    COMPONENT(Shelf, Component)
};

class Mirror : public Component {
    COMPONENT(Mirror, Component)
};

enum class Fabric : std::int32_t { None = 0, Silk = 1 };

// Every checked kind of field, valid as constructed; each case breaks one of them.
class Mannequin : public CheckedBehaviour {
    COMPONENT(Mannequin, CheckedBehaviour)

public:
    std::int32_t pockets = 2;
    float height = 1.5f;
    double price = 3.0;
    Fabric fabric = Fabric::Silk;
    std::string label = "Summer";
    std::vector<std::string> tags{"new"};
    // Starts empty, which isn't allowed for this field, so each test that uses a Mannequin adds a
    // Hanger to it before placing the object.
    std::vector<Ref<Hanger>> hangers;
    // Allowances: none of these may be reported.
    std::int32_t discount = 0;
    // Only the sign is excused here: a value of 0 in this field is still an error.
    float offset = -2.0f;
    std::string note;
    std::vector<std::string> extraTags;
    // Holds one null element, so the array passes as non-empty and it is CanHaveNullElements that
    // keeps it from being reported.
    std::vector<Ref<Hanger>> spareHangers{Ref<Hanger>()};
    // This and the next two hold 0 without CanBeZero: Hidden, NotSaved and Private each exempt a
    // field from the check by themselves.
    std::int32_t hiddenCount = 0;
    std::int32_t unsavedCount = 0;
    std::int32_t secretCount = 0;

protected:
    // Registers each field under the name that error messages print. A flag lifts one rule only:
    // discount may be 0 but not negative.
    void Reflect(FieldVisitor& fields) {
        fields.Field("pockets", pockets);
        fields.Field("height", height);
        fields.Field("price", price);
        fields.Field("fabric", fabric);
        fields.Field("label", label);
        fields.Field("tags", tags);
        fields.Field("hangers", hangers);
        fields.Field("discount", discount, FieldFlags::CanBeZero);
        fields.Field("offset", offset, FieldFlags::CanBeNegative);
        fields.Field("note", note, FieldFlags::CanBeEmpty);
        fields.Field("extraTags", extraTags, FieldFlags::CanBeEmpty);
        fields.Field("spareHangers", spareHangers, FieldFlags::CanHaveNullElements);
        fields.Field("hiddenCount", hiddenCount, FieldFlags::Hidden);
        fields.Field("unsavedCount", unsavedCount, FieldFlags::NotSaved);
        fields.Field("secretCount", secretCount, FieldFlags::Private);
    }
};

class Dresser : public CheckedBehaviour {
    COMPONENT(Dresser, CheckedBehaviour)

public:
    Ref<Hanger> hanger;
    Ref<Shelf> shelf;
    Ref<Hanger> PrivateHanger() const { return _hanger; }

protected:
    void Reflect(FieldVisitor& fields) {
        // AutoLink alone fills nothing: the field's type must also be required, as Hanger is here.
        // Mirror is required without a field to receive it.
        fields.Require<Hanger, Mirror>();
        fields.Field("hanger", hanger, FieldFlags::AutoLink);
        fields.Field("shelf", shelf, FieldFlags::AutoLink | FieldFlags::CanBeNull);
        fields.Field("_hanger", _hanger, FieldFlags::AutoLink | FieldFlags::Private);
    }

private:
    Ref<Hanger> _hanger;
};

// Declares links it does not require itself; a subclass that requires Shelf links the public one.
class Bracket : public CheckedBehaviour {
    COMPONENT(Bracket, CheckedBehaviour)

public:
    Ref<Shelf> shelf;
    Ref<Shelf> PrivateShelf() const { return _shelf; }

protected:
    void Reflect(FieldVisitor& fields) {
        fields.Field("shelf", shelf, FieldFlags::AutoLink);
        fields.Field("_shelf", _shelf, FieldFlags::AutoLink | FieldFlags::Private);
    }

private:
    Ref<Shelf> _shelf;
};

// Adds no fields of its own. Its requirement acts on the `shelf` inherited from Bracket, so the
// fields of both levels are visited although this Reflect doesn't call the base's.
class ShelfBracket : public Bracket {
    COMPONENT(ShelfBracket, Bracket)

protected:
    void Reflect(FieldVisitor& fields) { fields.Require<Shelf>(); }
};

// Reports itself when it wakes and when its OnAwake runs, so tests see the order.
class Rack : public CheckedBehaviour {
    COMPONENT(Rack, CheckedBehaviour)

public:
    // Left at 0 so that a check of a Rack leaves one error, which lets tests count the checks.
    std::int32_t slots = 0;
    std::function<void(Rack&)> onAwake;

protected:
    void Reflect(FieldVisitor& fields) { fields.Field("slots", slots); }
    void OnAwake() override {
        // Tests that need no hook leave it empty, and calling an empty std::function would throw.
        if (onAwake) {
            onAwake(*this);
        }
    }
};

// Collects the Hangers on its object into an array, so the number of elements shows whether
// linking ran again after one was added.
class Drawer : public CheckedBehaviour {
    COMPONENT(Drawer, CheckedBehaviour)

public:
    std::int32_t knobs = 0;
    std::vector<Ref<Hanger>> hangers;

protected:
    void Reflect(FieldVisitor& fields) {
        fields.Require<Hanger>();
        fields.Field("knobs", knobs);
        fields.Field("hangers", hangers, FieldFlags::AutoLink);
    }
};

// Has a field that would be reported and one that would be linked, so both staying untouched shows
// that initialisation was skipped.
class Sticker : public CheckedBehaviour {
    COMPONENT(Sticker, CheckedBehaviour)

public:
    std::int32_t size = 0;
    Ref<Hanger> hanger;
    bool awoke = false;

    bool CanBeAddedInRuntime() const override { return true; }

protected:
    void Reflect(FieldVisitor& fields) {
        fields.Require<Hanger>();
        fields.Field("size", size);
        fields.Field("hanger", hanger, FieldFlags::AutoLink);
    }
    void OnAwake() override { awoke = true; }
};

// Refers to Racks singly and through an array, which lets a test follow initialisation to
// components outside its own object tree.
class Boutique : public CheckedBehaviour {
    COMPONENT(Boutique, CheckedBehaviour)

public:
    Ref<Rack> featured;
    std::vector<Ref<Rack>> racks;
    std::function<void(Boutique&)> onAwake;

protected:
    void Reflect(FieldVisitor& fields) {
        fields.Field("featured", featured);
        fields.Field("racks", racks, FieldFlags::CanBeEmpty);
    }
    void OnAwake() override {
        if (onAwake) {
            onAwake(*this);
        }
    }
};

// Rebuilds the full message, as tests compare errors whole; a change of wording in the base class
// must be repeated here.
std::string ZeroError(const std::string& field, const std::string& location) {
    return field + " is 0 in " + location + ". It can't be 0. You should set it to something != 0 in the Inspector";
}

// `shown` is the number as the log prints it, such as -3 for an int or -1.5 for both float and
// double.
std::string NegativeError(const std::string& field, const std::string& shown, const std::string& location) {
    return field + " is " + shown + " in " + location + ". It can't be < 0. You should set it to something >= 0 in the Inspector";
}

std::string NullElementError(const std::string& field, const std::string& location) {
    return "A null element found in array " + field + " in " + location +
           ". Make sure you set up the links to all array elemens in Inspector";
}

class CheckedBehaviourTest : public ::testing::Test {
protected:
    // A fresh root whose components wake only when `Place` puts it in the scene.
    std::unique_ptr<SceneObject> Detached(const std::string& name) { return world->CreateDetached(name); }
    // Hands ownership to the world. References to the root's components taken earlier stay valid,
    // as only the pointer moves, not the object.
    SceneObject& Place(std::unique_ptr<SceneObject> root) { return world->AddRoot(std::move(root), world->ActiveScene()); }

    // Declared before the world, so it is built first and destroyed last and is still there while
    // the world is torn down.
    LogCapture log;
    std::unique_ptr<World> world = World::CreateManual();
};

// One row of the field table: `breakField` changes a valid Mannequin before it wakes, and the
// result must be exactly the one expected error, or none.
struct FieldCase {
    const char* title;
    std::function<void(Mannequin&)> breakField;
    std::string expectedError;  // empty: no error
};

TEST_F(CheckedBehaviourTest, ReportsEachBrokenPublicField) {
    const std::string at = "Mannequin on object Doll";
    const std::vector<FieldCase> cases = {
        {"valid as made", [](Mannequin&) {}, ""},
        {"zero int", [](Mannequin& m) { m.pockets = 0; }, ZeroError("pockets", at)},
        {"zero float", [](Mannequin& m) { m.height = 0.0f; }, ZeroError("height", at)},
        {"zero 32-bit enum", [](Mannequin& m) { m.fabric = Fabric::None; }, ZeroError("fabric", at)},
        {"negative int", [](Mannequin& m) { m.pockets = -3; }, NegativeError("pockets", "-3", at)},
        {"negative float", [](Mannequin& m) { m.height = -1.5f; }, NegativeError("height", "-1.5", at)},
        {"negative double", [](Mannequin& m) { m.price = -1.5; }, NegativeError("price", "-1.5", at)},
        {"empty text", [](Mannequin& m) { m.label.clear(); },
         "label is empty in " + at + ". You should set some text for it in the Inspector"},
        {"empty array", [](Mannequin& m) { m.tags.clear(); },
         "tags array empty in " + at + ". Make sure you have filled the array in Inspector"},
        {"null elements, reported once",
         [](Mannequin& m) {
             // Two null elements must give one error, not two. The initializer list copies
             // m.hangers[0] before the assignment replaces the old contents.
             m.hangers = {Ref<Hanger>(), m.hangers[0], Ref<Hanger>()};
         },
         NullElementError("hangers", at)},
        {"element of a destroyed component", [](Mannequin& m) { m.GetWorld().Destroy(*m.hangers[0]); },
         NullElementError("hangers", at)},
        {"zero allowed but negative not", [](Mannequin& m) { m.discount = -1; }, NegativeError("discount", "-1", at)},
        {"negative allowed but zero not", [](Mannequin& m) { m.offset = 0.0f; }, ZeroError("offset", at)},
    };
    for (const FieldCase& test : cases) {
        SCOPED_TRACE(test.title);
        LogCapture caseLog;
        auto root = Detached("Doll");
        auto& mannequin = root->AddComponent<Mannequin>();
        mannequin.hangers.emplace_back(root->AddComponent<Hanger>());
        // Comes after the Hanger is added, because some rows use hangers[0], and before Place,
        // which triggers the checks.
        test.breakField(mannequin);
        Place(std::move(root));

        EXPECT_TRUE(mannequin.isInitialized);
        if (test.expectedError.empty()) {
            EXPECT_THAT(caseLog.Errors(), IsEmpty());
        } else {
            EXPECT_THAT(caseLog.Errors(), ElementsAre(test.expectedError));
        }
    }
}

TEST_F(CheckedBehaviourTest, ChecksOnlyOnceHoweverOftenInitialised) {
    auto root = Detached("Doll");
    auto& mannequin = root->AddComponent<Mannequin>();
    mannequin.hangers.emplace_back(root->AddComponent<Hanger>());
    mannequin.pockets = 0;
    Place(std::move(root));
    // Placing has already run the checks, so these calls are the second and third attempts;
    // pockets = 0 still gives a single error.
    mannequin.InitCheckedBehaviour();
    mannequin.InitCheckedBehaviour();
    EXPECT_EQ(log.Errors().size(), 1u);
}

// Hangers sit on the parent, twice on the component's own object, and on a child below it. The
// link must take the first one on its own object.
TEST_F(CheckedBehaviourTest, LinksRequiredComponentsOfItsOwnObjectOnly) {
    auto root = Detached("Closet");
    root->AddComponent<Hanger>();
    SceneObject& child = world->AddChild(Detached("Drawer"), *root);
    Hanger& own = child.AddComponent<Hanger>();
    child.AddComponent<Shelf>();
    child.AddComponent<Mirror>();
    auto& dresser = child.AddComponent<Dresser>();
    child.AddComponent<Hanger>();
    world->AddChild(Detached("Inner"), child).AddComponent<Hanger>();
    Place(std::move(root));

    EXPECT_EQ(dresser.hanger.Get(), &own);
    EXPECT_EQ(dresser.PrivateHanger().Get(), &own) << "a private field is linked by the level that declares it";
    EXPECT_TRUE(dresser.shelf.IsEmpty()) << "Shelf is not required, so it is never linked";
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(CheckedBehaviourTest, SubclassRequirementLinksInheritedPublicFieldsOnly) {
    // This object is already in the scene, so components wake as they are added: Shelf has to come
    // first for the brackets to find it.
    SceneObject& object = world->CreateObject("Wall");
    Shelf& shelf = object.AddComponent<Shelf>();
    auto& plain = object.AddComponent<Bracket>();
    auto& bracket = object.AddComponent<ShelfBracket>();

    // Bracket requires nothing, so its AutoLink field stays empty and isn't reported as an error
    // either.
    EXPECT_TRUE(plain.shelf.IsEmpty());
    EXPECT_EQ(bracket.shelf.Get(), &shelf);
    EXPECT_TRUE(bracket.PrivateShelf().IsEmpty()) << "a base's private field is not the subclass's to link";
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(CheckedBehaviourTest, ReportsMissingRequiredComponentAndLeavesFieldUnset) {
    auto root = Detached("Closet");
    auto& dresser = root->AddComponent<Dresser>();
    // A Hanger on a child object doesn't meet the requirement.
    world->AddChild(Detached("Inner"), *root).AddComponent<Hanger>();
    Place(std::move(root));

    EXPECT_TRUE(dresser.hanger.IsEmpty());
    EXPECT_TRUE(dresser.PrivateHanger().IsEmpty());
    EXPECT_GT(log.Count("Component Hanger is required by Dresser on object Closet but the component is missing"), 0u);
}

// Rack is added first and wakes first. Its initialisation also covers Drawer, which links one
// Hanger; Rack's OnAwake adds a second, and Drawer's own waking links again and finds two. Each
// zero field is reported once, so the second pass doesn't repeat the checks.
TEST_F(CheckedBehaviourTest, WhicheverWakesFirstInitialisesBothAndTheSecondOnlyRelinks) {
    auto root = Detached("Wardrobe");
    root->AddComponent<Hanger>();
    auto& rack = root->AddComponent<Rack>();
    auto& drawer = root->AddComponent<Drawer>();
    bool drawerReadyBeforeItWoke = false;
    rack.onAwake = [&](Rack& self) {
        drawerReadyBeforeItWoke = drawer.isInitialized && !drawer.HasAwoken() && drawer.hangers.size() == 1;
        // Comes after the first linking, so only a second linking can find it.
        self.GetSceneObject().AddComponent<Hanger>();
    };
    Place(std::move(root));

    EXPECT_TRUE(drawerReadyBeforeItWoke);
    EXPECT_TRUE(rack.isInitialized);
    EXPECT_TRUE(drawer.isInitialized);
    ASSERT_EQ(drawer.hangers.size(), 2u);
    EXPECT_TRUE(drawer.hangers[0] && drawer.hangers[1]);
    EXPECT_THAT(log.Errors(),
                ElementsAre(ZeroError("slots", "Rack on object Wardrobe"), ZeroError("knobs", "Drawer on object Wardrobe")));
}

TEST_F(CheckedBehaviourTest, RuntimeAddableClassSkipsInitialisationButStillRunsOnAwake) {
    SceneObject& object = world->CreateObject("Badge");
    object.AddComponent<Hanger>();
    auto& sticker = object.AddComponent<Sticker>();

    EXPECT_TRUE(sticker.awoke);
    EXPECT_FALSE(sticker.isInitialized);
    EXPECT_TRUE(sticker.hanger.IsEmpty());
    EXPECT_THAT(log.Errors(), IsEmpty());
    // The skip is logged, but not as an error.
    EXPECT_TRUE(log.Contains("Sticker can be added in runtime"));
}

// The hook copies the errors while OnAwake runs; reading the log after Place couldn't tell whether
// the error came before or after it.
TEST_F(CheckedBehaviourTest, OnAwakeRunsAfterTheChecks) {
    std::vector<std::string> errorsSeenInOnAwake;
    bool initialisedInOnAwake = false;
    auto root = Detached("Stand");
    auto& rack = root->AddComponent<Rack>();
    rack.onAwake = [&](Rack& self) {
        errorsSeenInOnAwake = log.Errors();
        initialisedInOnAwake = self.isInitialized;
    };
    Place(std::move(root));

    EXPECT_TRUE(initialisedInOnAwake);
    EXPECT_THAT(errorsSeenInOnAwake, ElementsAre(ZeroError("slots", "Rack on object Stand")));
}

// Initialisation spreads from the Boutique down its child objects, inactive ones included, and
// along its references to Racks in two roots that aren't placed yet. Four Racks with slots = 0 are
// thus reported before the Boutique's OnAwake, while the ones looked at there haven't woken.
TEST_F(CheckedBehaviourTest, ChildrenAndLinkedComponentsAreReadyBeforeOwnersOnAwake) {
    auto storage = Detached("Storage");
    auto& featured = storage->AddComponent<Rack>();
    auto annex = Detached("Annex");
    auto& listed = annex->AddComponent<Rack>();

    auto shop = Detached("Shop");
    auto& boutique = shop->AddComponent<Boutique>();
    SceneObject& aisle = world->AddChild(Detached("Aisle"), *shop);
    auto& aisleRack = aisle.AddComponent<Rack>();
    SceneObject& corner = world->AddChild(Detached("Corner"), aisle);
    corner.SetActive(false);
    auto& cornerRack = corner.AddComponent<Rack>();
    boutique.featured = featured;
    boutique.racks = {Ref<Rack>(listed)};

    std::vector<std::string> errorsSeenInOnAwake;
    boutique.onAwake = [&](Boutique&) {
        errorsSeenInOnAwake = log.Errors();
        EXPECT_FALSE(aisleRack.HasAwoken());
        EXPECT_FALSE(featured.HasAwoken());
    };
    Place(std::move(shop));

    EXPECT_TRUE(aisleRack.isInitialized && cornerRack.isInitialized);
    EXPECT_TRUE(featured.isInitialized && listed.isInitialized);
    EXPECT_THAT(errorsSeenInOnAwake,
                UnorderedElementsAre(ZeroError("slots", "Rack on object Aisle"), ZeroError("slots", "Rack on object Corner"),
                                     ZeroError("slots", "Rack on object Storage"), ZeroError("slots", "Rack on object Annex")));

    // The remaining three Racks wake now: two by placing their roots, one by activating its
    // object. The error count stays at four.
    Place(std::move(storage));
    Place(std::move(annex));
    corner.SetActive(true);
    EXPECT_TRUE(featured.HasAwoken() && listed.HasAwoken() && cornerRack.HasAwoken());
    EXPECT_EQ(log.Errors().size(), 4u) << "waking later must not check again";
}

}  // namespace
