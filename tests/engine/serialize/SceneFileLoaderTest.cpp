/*
 * Tests building scenes and prefab templates from JSON text. Each test writes files into a
 * temporary folder and loads them by name, either through the world's scene manager or by calling
 * the loader directly. Local types with a Reflect method supply fields of many kinds, and the
 * loader matches JSON keys to them by name. A load requested with LoadScene takes effect in the
 * next Step, so tests step the world before looking at the result. Failed loads are judged by the
 * text of the logged error and by what the world still holds afterwards.
 */
#include "platform/engine/serialize/SceneFileLoader.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/serialize/ComponentTypeRegistry.h"
#include "platform/engine/serialize/LoadError.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/ui/Image.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

enum class Mood : int { Calm = 0, Happy = 1, Sleepy = 2 };

}  // namespace

// Pairs the text used in scene files with each value, so "Sleepy" is read as 2. A specialization
// has to sit in a namespace enclosing its template, hence the break in the unnamed namespace, and
// it must come before Sample uses Mood as a field. A new enum member needs an entry here too.
template <>
struct EnumTraits<Mood> {
    static constexpr std::pair<std::string_view, long long> MEMBERS[] = {{"Calm", 0}, {"Happy", 1}, {"Sleepy", 2}};
};

namespace {

// A plain struct, not a component, nested as a field of Sample. Its own Reflect lets the loader
// descend into it, which gives error paths such as 'outfit.slots[1]'.
struct Outfit {
    std::string name;
    std::vector<int> slots;
    Ref<SceneObject> anchor;
    void Reflect(FieldVisitor& fields) {
        fields.Field("name", name);
        fields.Field("slots", slots);
        fields.Field("anchor", anchor);
    }
};

// Holds one field for each kind of value the loader must fill: numbers, text, an enum, vectors,
// colours, references, lists and a nested struct. The strings passed to Field are the JSON keys,
// so renaming one breaks the scene texts below.
class Sample final : public Component {
    COMPONENT(Sample, Component)

public:
    int count = 0;
    float speed = 0.0f;
    bool visible = false;
    std::string label;
    Mood mood = Mood::Calm;
    Vector3 offset;
    Color tint;
    Ref<SceneObject> target;
    Ref<Image> bar;
    std::vector<Ref<SceneObject>> items;
    Outfit outfit;
    int runtimeOnly = 7;

protected:
    void Reflect(FieldVisitor& fields) {
        fields.Field("count", count);
        fields.Field("speed", speed);
        fields.Field("visible", visible);
        fields.Field("label", label);
        fields.Field("mood", mood);
        fields.Field("offset", offset);
        fields.Field("tint", tint);
        fields.Field("target", target);
        fields.Field("bar", bar);
        fields.Field("items", items);
        fields.Field("outfit", outfit);
        // Visited like the others but flagged NotSaved. The scene text leaves it out, so it is
        // expected to keep its initial 7.
        fields.Field("runtimeOnly", runtimeOnly, FieldFlags::NotSaved);
    }
};

class SceneFileLoaderTest : public ::testing::Test {
protected:
    SceneFileLoaderTest() {
        _types.Register<Sample>();
        _types.Register<Image>();
        // Makes the scene manager get its scenes from this loader, so LoadScene("Room") ends up
        // reading Scenes/Room.json. Types must be registered before a load, since an unregistered
        // component name is an error.
        _world->Scenes().SetSource(&_loader);
    }

    void Write(const std::string& path, const std::string& text) {
        auto file = _folder.Path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // Overwrites the same scene file on each call, builds it, expects failure and returns the
    // first logged error. If nothing was logged it returns an empty string, which then fails the
    // callers' searches for fragments. Inside the fixture this name hides the exception type
    // LoadError.
    std::string LoadError(const std::string& sceneText) {
        Write("Scenes/Broken", sceneText);
        LogCapture log;
        // The scene is named without its folder; the loader looks for it under Scenes/.
        EXPECT_FALSE(_loader.BuildScene(*_world, "Broken").has_value());
        auto errors = log.Errors();
        return errors.empty() ? std::string() : errors.front();
    }

    TempDir _folder;
    Resources _resources{_folder.Path()};
    std::unique_ptr<World> _world = World::CreateManual();
    ComponentTypeRegistry _types;
    // Takes references to the world, resources and types, so it is declared after all of them.
    SceneFileLoader _loader{*_world, _resources, _types};
};

TEST_F(SceneFileLoaderTest, FillsEveryKindOfFieldAndResolvesReferencesAcrossTheFile) {
    // The Holder object in the room refers to objects that appear later in the file, so references
    // can only be resolved once all objects exist. The bag's strap is reached as MyBag/Strap,
    // through the instance's name and not the template's.
    Write("Prefabs/Bag", R"({"name": "Bag", "children": [{"name": "Strap", "components": [{"type": "Image"}]}]})");
    Write("Scenes/Room", R"({"roots": [
        {"name": "Holder", "components": [{"type": "Sample",
            "count": 3, "speed": 1.5, "visible": true, "label": "hello", "mood": "Sleepy",
            "offset": [1, 2, 3], "tint": "#FF8000", "target": {"ref": "Shelf/Box"},
            "bar": {"ref": "Shelf/Box"}, "items": [{"ref": "Shelf"}, null, {"ref": "MyBag/Strap"}],
            "outfit": {"name": "party", "slots": [1, 2], "anchor": {"ref": "Shelf"}}}]},
        {"name": "Shelf", "transform": {"position": [10, 0, 0], "scale": [2, 2, 1]},
         "children": [{"name": "Box", "active": false, "components": [{"type": "Image", "fillAmount": 0.25}]}]},
        {"prefab": "Prefabs/Bag", "name": "MyBag", "transform": {"position": [0, 5, 0]}}
    ]})");

    _world->Scenes().LoadScene("Room");
    _world->Step(0.016);

    ASSERT_EQ(_world->Scenes().ActiveSceneName(), "Room");
    auto* sample = _world->FindObjectOfType<Sample>();
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->count, 3);
    EXPECT_FLOAT_EQ(sample->speed, 1.5f);
    EXPECT_TRUE(sample->visible);
    EXPECT_EQ(sample->label, "hello");
    EXPECT_EQ(sample->mood, Mood::Sleepy);
    EXPECT_EQ(sample->offset, Vector3(1, 2, 3));
    // The green part of "#FF8000" is hexadecimal 80, or 128 of 255.
    EXPECT_FLOAT_EQ(sample->tint.g, 128.0f / 255.0f);
    ASSERT_TRUE(sample->target);
    EXPECT_EQ(sample->target->Name(), "Box");
    ASSERT_TRUE(sample->bar);
    // The file names only the object Shelf/Box; because the field is a Ref<Image>, the loader
    // picks the Image component on it.
    EXPECT_FLOAT_EQ(sample->bar->FillAmount(), 0.25f);
    ASSERT_EQ(sample->items.size(), 3u);
    EXPECT_EQ(sample->items[0]->Name(), "Shelf");
    // A null entry keeps its place in the list as an empty reference, so the strap stays at index
    // 2.
    EXPECT_FALSE(sample->items[1]);
    EXPECT_EQ(sample->items[2]->Name(), "Strap");
    EXPECT_EQ(sample->outfit.slots, (std::vector<int>{1, 2}));
    EXPECT_EQ(sample->outfit.anchor->Name(), "Shelf");
    EXPECT_EQ(sample->runtimeOnly, 7);
    EXPECT_FALSE(sample->target->ActiveSelf());
    // Box has no transform of its own, so it sits at its parent's origin, and Position() reports
    // the world position of Shelf.
    EXPECT_EQ(sample->target->GetTransform().Position(), Vector3(10, 0, 0));
    EXPECT_EQ(_world->Find("MyBag")->GetTransform().Position(), Vector3(0, 5, 0));
}

TEST_F(SceneFileLoaderTest, TemplateInstancesShareNothingAndOverrideTheirComponentFields) {
    // The reference is written with the template's root name, Counter. It must still resolve after
    // the instances are renamed A and B, each to its own child.
    Write("Prefabs/Counter",
          R"({"name": "Counter", "components": [{"type": "Sample", "count": 1, "target": {"ref": "Counter/Child"}}],
                                 "children": [{"name": "Child"}]})");
    Write("Scenes/Two", R"({"roots": [{"prefab": "Prefabs/Counter", "name": "A"},
                                      {"prefab": "Prefabs/Counter", "name": "B", "components": [{"type": "Sample", "count": 5}]}]})");

    _world->Scenes().LoadScene("Two");
    _world->Step(0.016);

    auto* a = _world->Find("A")->GetComponent<Sample>();
    auto* b = _world->Find("B")->GetComponent<Sample>();
    EXPECT_EQ(a->count, 1);
    EXPECT_EQ(b->count, 5);
    EXPECT_EQ(a->target.Get(), _world->Find("A")->FindChild("Child"));
    EXPECT_EQ(b->target.Get(), _world->Find("B")->FindChild("Child"));
    // Listing a Sample on the instance changes the template's component, replacing count 1 with 5
    // and leaving target alone. A second Sample would mean the entry was added instead.
    EXPECT_EQ(_world->Find("B")->GetComponents<Sample>().size(), 1u);
}

TEST_F(SceneFileLoaderTest, ErrorsNameTheFileTheObjectPathAndTheField) {
    Write("Prefabs/Self", R"({"name": "Self", "children": [{"prefab": "Prefabs/Self"}]})");
    // Each case pairs a broken scene with fragments its error must contain. Fragments are searched
    // separately, so the wording between them may change.
    struct Case {
        const char* scene;
        std::vector<const char*> mentions;
    };
    // The cases go from wrong fields and values to wrong objects, templates and finally the JSON
    // itself. For example, 99999999999 is a whole number but exceeds the 2147483647 that a 32-bit
    // int can hold, so it must report the range and not the type.
    const std::vector<Case> cases = {
        {R"({"roots": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Sample", "nope": 1}]}]}]})",
         {"Scenes/Broken", "'A/B'", "Sample", "'nope'", "no such field"}},
        {R"({"roots": [{"name": "A", "components": [{"type": "Sample", "count": "three"}]}]})",
         {"Scenes/Broken", "'A'", "'count'", "expected a whole number"}},
        {R"({"roots": [{"name": "A", "components": [{"type": "Sample", "count": 1.5}]}]})", {"'count'"}},
        {R"({"roots": [{"name": "A", "components": [{"type": "Sample", "count": 99999999999}]}]})", {"'count'", "range"}},
        {R"({"roots": [{"name": "A", "components": [{"type": "Sample", "target": {"ref": "A/Missing"}}]}]})",
         {"'A'", "'target'", "A/Missing"}},
        {R"({"roots": [{"name": "A", "components": [{"type": "Sample", "bar": {"ref": "A"}}]}]})", {"'bar'", "Image"}},
        {R"({"roots": [{"name": "A", "components": [{"type": "Sample", "mood": "Grumpy"}]}]})", {"'mood'", "Grumpy"}},
        {R"({"roots": [{"name": "A", "components": [{"type": "Sample", "outfit": {"slots": [1, "x"]}}]}]})",
         {"'outfit.slots[1]'"}},
        {R"({"roots": [{"name": "A", "components": [{"type": "Wizard"}]}]})", {"'A'", "unknown component type 'Wizard'"}},
        {R"({"roots": [{"name": "A", "colour": "red"}]})", {"'A'", "unknown key 'colour'"}},
        {R"({"roots": [{"components": []}]})", {"needs a 'name'"}},
        {R"({"roots": [{"prefab": "Prefabs/Nowhere"}]})", {"Prefabs/Nowhere"}},
        {R"({"roots": [{"prefab": "Prefabs/Self"}]})", {"Prefabs/Self", "contains itself"}},
        {R"({"roots": [{"name": "A",)", {"Scenes/Broken"}},
        {R"([1, 2])", {"Scenes/Broken", "'roots'"}},
    };
    for (const Case& test : cases) {
        std::string error = LoadError(test.scene);
        for (const char* fragment : test.mentions) {
            EXPECT_NE(error.find(fragment), std::string::npos) << "error '" << error << "' lacks '" << fragment << "'";
        }
    }
}

TEST_F(SceneFileLoaderTest, TemplatesNestedTooDeepAreRefusedNamingTheFileAndTheTemplate) {
    // Deep enough to overflow the stack without a bound.
    const int chain = 5000;
    // Template T0 contains T1, which contains T2, and so on to T4999, which has no children.
    for (int level = 0; level < chain; ++level) {
        std::string next =
            level + 1 < chain ? R"(, "children": [{"prefab": "Prefabs/T)" + std::to_string(level + 1) + R"("}])" : "";
        Write("Prefabs/T" + std::to_string(level), R"({"name": "L)" + std::to_string(level) + "\"" + next + "}");
    }
    std::string error = LoadError(R"({"roots": [{"name": "Top", "children": [{"prefab": "Prefabs/T0"}]}]})");
    EXPECT_NE(error.find("Scenes/Broken"), std::string::npos) << error.substr(0, 500);
    // T0 is the first level, so the template numbered MAX_TEMPLATE_DEPTH is the first one too
    // deep. With a bound of 100, T0 to T99 would fill the levels and T100 would be refused.
    std::string limit = "Prefabs/T" + std::to_string(SceneFileLoader::MAX_TEMPLATE_DEPTH) + ": templates nest deeper than " +
                        std::to_string(SceneFileLoader::MAX_TEMPLATE_DEPTH) + " levels";
    EXPECT_NE(error.find(limit), std::string::npos) << error.substr(0, 500);

    // Just within the bound loads; nothing of the failed load was kept.
    LogCapture log;
    // Starting this far down leaves exactly MAX_TEMPLATE_DEPTH templates in the chain. With a
    // bound of 100 that would be T4900 to T4999.
    Write("Scenes/Deep",
          R"({"roots": [{"prefab": "Prefabs/T)" + std::to_string(chain - SceneFileLoader::MAX_TEMPLATE_DEPTH) + R"("}]})");
    auto roots = _loader.BuildScene(*_world, "Deep");
    ASSERT_TRUE(roots.has_value()) << (log.Errors().empty() ? "" : log.Errors().front().substr(0, 500));
}

TEST_F(SceneFileLoaderTest, ALoadThatWouldCreateTooManyObjectsIsRefusedBeforeCopyingThem) {
    // Each level holds two instances of the level below: 2^16 objects at the top.
    const int levels = 16;
    Write("Prefabs/B" + std::to_string(levels), R"({"name": "Leaf"})");
    // A template's size is one object plus twice the size of the next: B16 is 1, B15 is 3, B14 is
    // 7, up to 131071 for B0. Only 17 small files are needed, and they nest 17 deep, so the depth
    // bound must allow that for the object count to be what refuses the load.
    for (int level = levels - 1; level >= 0; --level) {
        std::string below = R"({"prefab": "Prefabs/B)" + std::to_string(level + 1) + R"("})";
        Write("Prefabs/B" + std::to_string(level),
              R"({"name": "N)" + std::to_string(level) + R"(", "children": [)" + below + ", " + below + "]}");
    }
    std::string error = LoadError(R"({"roots": [{"name": "Top", "children": [{"prefab": "Prefabs/B0"}]}]})");
    EXPECT_NE(error.find("Scenes/Broken"), std::string::npos) << error.substr(0, 500);
    // The template's number is left out because the test does not fix which instance crosses the
    // limit.
    EXPECT_NE(error.find("an instance of Prefabs/B"), std::string::npos) << error.substr(0, 500);
    EXPECT_NE(error.find("would take the load over " + std::to_string(SceneFileLoader::MAX_OBJECTS_PER_LOAD) + " objects"),
              std::string::npos)
        << error.substr(0, 500);

    // The count is per load: a scene within the bound loads after the refused one.
    LogCapture log;
    // B4 expands to 8191 objects, so the two instances make 16382. The limit has to stay at or
    // above that, and below the size of the refused scene, for both halves of the test to hold.
    Write("Scenes/Small", R"({"roots": [{"prefab": "Prefabs/B4"}, {"prefab": "Prefabs/B4"}]})");
    auto roots = _loader.BuildScene(*_world, "Small");
    ASSERT_TRUE(roots.has_value()) << (log.Errors().empty() ? "" : log.Errors().front());
    EXPECT_EQ(roots->size(), 2u);
}

TEST_F(SceneFileLoaderTest, FailedLoadKeepsTheOldSceneAndSurvivorsOutliveAGoodOne) {
    Write("Scenes/First", R"({"roots": [{"name": "Stays"}, {"name": "Goes"}]})");
    Write("Scenes/Second", R"({"roots": [{"name": "New"}]})");
    // Loads at once, without waiting for a step, so both objects can be looked up on the next
    // lines.
    ASSERT_TRUE(_world->Scenes().LoadSceneNow("First"));
    _world->DontDestroyOnLoad(*_world->Find("Stays"));
    // A Ref tests false once its object is destroyed, which allows the check after the scene
    // change without touching a dead object.
    Ref<SceneObject> goes = _world->Find("Goes");

    LogCapture log;
    _world->Scenes().LoadScene("Missing");
    _world->Step(0.016);
    // A failed load must leave the running scene alone: its name stays active and its objects stay
    // alive, while the error names the file that could not be loaded.
    EXPECT_EQ(_world->Scenes().ActiveSceneName(), "First");
    EXPECT_TRUE(goes);
    EXPECT_TRUE(log.Contains("Scenes/Missing"));

    _world->Scenes().LoadScene("Second");
    _world->Step(0.016);
    EXPECT_EQ(_world->Scenes().ActiveSceneName(), "Second");
    // The successful load destroys what belonged to the first scene, except the object marked with
    // DontDestroyOnLoad, which now lives beside the new one.
    EXPECT_FALSE(goes);
    EXPECT_NE(_world->Find("Stays"), nullptr);
    EXPECT_NE(_world->Find("New"), nullptr);
}

}  // namespace
