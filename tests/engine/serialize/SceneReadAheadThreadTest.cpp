/*
 * Checks that reading a scene ahead in the background serves the later load from memory, and that
 * a background build matches one done at once. Each test writes JSON scenes, templates and small
 * blob files into a temporary folder that serves as the root for Resources. One test drives the
 * read-ahead directly and deletes the folder before taking its results. The others build a scene
 * both ways and compare the results as text, along with the errors logged on the way. A background
 * build is polled until it reports that it is done, and only then are its roots taken.
 */
#include "platform/engine/serialize/SceneReadAhead.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/ISceneSource.h"
#include "platform/engine/core/World.h"
#include "platform/engine/serialize/AssetLoaders.h"
#include "platform/engine/serialize/ComponentTypeRegistry.h"
#include "platform/engine/serialize/SceneFileLoader.h"
#include "platform/engine/services/Resources.h"
#include "tests/support/Eventually.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace scene_read_ahead_thread_test {

using dressup_test::LogCapture;
using dressup_test::TempDir;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An asset that is only its file's size, loaded through Resources as pictures are.
struct Blob {
    // This is the inner key in the scene JSON: in "blob": {"blob": "Blobs/small"} the outer word
    // is the Holder field and the inner one this kind. The read-ahead test passes the same word as
    // the kind to fetch.
    static constexpr std::string_view ASSET_KIND = "blob";
    std::size_t size = 0;
};

// Carries one asset and one object reference, so that a described scene shows whether both were
// resolved.
class Holder final : public Component {
    COMPONENT(Holder, Component)

public:
    std::shared_ptr<const Blob> blob;
    Ref<SceneObject> target;

protected:
    void Reflect(FieldVisitor& fields) {
        fields.Field("blob", blob);
        fields.Field("target", target);
    }
};

// Names, components and what the holders hold, depth first.
void Describe(const SceneObject& object, std::string& out) {
    // An object prints as its name, an inactive mark, its components and then its children, all
    // inside one pair of parentheses, as in "(Hidden inactive Transform Holder[- -])".
    out += "(" + object.Name() + (object.ActiveSelf() ? "" : " inactive");
    for (const auto& component : object.Components()) {
        out += " " + std::string(component->TypeName());
        if (const auto* holder = dynamic_cast<const Holder*>(component.get())) {
            // A null blob and an unset target both print as "-", so a blob that failed to load
            // shows up in the compared text.
            out += "[" + (holder->blob ? std::to_string(holder->blob->size) : std::string("-")) + " " +
                   (holder->target ? holder->target->Name() : std::string("-")) + "]";
        }
    }
    // Children are written before the parent's closing parenthesis, so the text also tells a child
    // from a sibling.
    for (const auto& child : object.Children()) {
        Describe(*child, out);
    }
    out += ")";
}

class SceneReadAheadThreadTest : public ::testing::Test {
protected:
    SceneReadAheadThreadTest() {
        _types.Register<Holder>();
        _assets.Register<Blob>([this](const std::string& path) -> std::shared_ptr<const Blob> {
            Resources::LocatedBytes read = _resources.ReadLocated(path, 1024);
            // A failed read gives a null asset; the holder is then left without a blob and the
            // rest of the scene still loads.
            if (!read.read.Ok()) {
                return nullptr;
            }
            auto blob = std::make_shared<Blob>();
            blob->size = read.read.content.size();
            return blob;
        });
        _loader.SetAssetLoaders(&_assets);
    }

    void Write(const std::string& file, const std::string& text) {
        auto path = _folder.Path() / file;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before a load can look for it.
        std::ofstream(path) << text;
    }

    // A scene, a template inside a template, and blobs: two there, one missing, one refused.
    void WriteRoom() {
        // Shelf refers to Bag/Strap, which comes later in the list and exists only once the Bag
        // template and the Strap template inside it are built.
        Write("Scenes/Room.json", R"({"roots": [
            {"name": "Shelf", "components": [{"type": "Holder", "blob": {"blob": "Blobs/small"}, "target": {"ref": "Bag/Strap"}}]},
            {"prefab": "Prefabs/Bag", "name": "Bag"},
            {"name": "Hidden", "active": false, "components": [{"type": "Holder", "blob": {"blob": "Blobs/missing"}}]},
            {"name": "Astray", "components": [{"type": "Holder", "blob": {"blob": "../Blobs/small"}}]}
        ]})");
        Write("Prefabs/Bag.json", R"({"name": "Bag", "components": [{"type": "Holder", "blob": {"blob": "Blobs/large"}}],
            "children": [{"prefab": "Prefabs/Strap"}]})");
        Write("Prefabs/Strap.json", R"({"name": "Strap", "components": [{"type": "Holder", "blob": {"blob": "Blobs/small"}}]})");
        Write("Blobs/small.bin", "12345");
        // The length differs from the 5 bytes of the small blob, so a mix-up between the two would
        // show in the description.
        Write("Blobs/large.bin", std::string(300, 'x'));
    }

    // Returns text, not objects: the roots are destroyed on return, and a load that gives no roots
    // becomes "failed".
    std::string BuildAtOnce(const std::string& name) {
        auto roots = _loader.BuildScene(*_world, name);
        return roots ? Describe(*roots) : "failed";
    }

    std::string BuildInBackground(const std::string& name) {
        std::unique_ptr<ISceneBuild> build = _loader.BeginSceneBuild(*_world, name);
        // A build that fails must also end with Advance returning true, or this expectation breaks
        // before the roots are looked at.
        EXPECT_TRUE(dressup_test::Eventually([&build] { return build->Advance(); }));
        auto roots = build->TakeRoots();
        return roots ? Describe(*roots) : "failed";
    }

    static std::string Describe(const std::vector<std::unique_ptr<SceneObject>>& roots) {
        std::string out;
        for (const auto& root : roots) {
            // The qualified name is needed because the static member of the same name hides the
            // free function here.
            scene_read_ahead_thread_test::Describe(*root, out);
        }
        return out;
    }

    // Members are built in this order: Resources takes the folder's path, and the loader takes the
    // world, the resources and the types, so each must stay below what it uses.
    TempDir _folder;
    Resources _resources{_folder.Path()};
    std::unique_ptr<World> _world = World::CreateManual();
    ComponentTypeRegistry _types;
    AssetLoaders _assets;
    SceneFileLoader _loader{*_world, _resources, _types};
};

TEST_F(SceneReadAheadThreadTest, ReadsTheSceneItsTemplatesAndTheirAssetsSoNothingIsReadFromDiskAfter) {
    WriteRoom();
    {
        LogCapture log;
        // The read-ahead lives only in this block; the last check of the test depends on it being
        // gone by then.
        SceneReadAhead ahead(_resources, "Scenes/Room", {"blob"}, JsonLimits{});
        ahead.Start();
        ASSERT_TRUE(dressup_test::Eventually([&ahead] { return ahead.IsDone(); }));
        // With the files deleted, whatever is still handed out below must have been read before
        // this point.
        std::filesystem::remove_all(_folder.Path());

        // Strap is named only inside Bag, so finding it here shows that templates are followed
        // through other templates.
        for (const char* document : {"Scenes/Room", "Prefabs/Bag", "Prefabs/Strap"}) {
            std::optional<JsonParseResult> parsed = ahead.TakeDocument(document);
            ASSERT_TRUE(parsed.has_value()) << document;
            EXPECT_TRUE(parsed->Ok()) << document;
        }
        EXPECT_FALSE(ahead.TakeDocument("Prefabs/Bag").has_value()) << "handed over once";
        // Both Shelf and Strap name this blob, but it is kept only once: the first read takes it
        // and the second finds nothing.
        Resources::LocatedBytes small = _resources.ReadLocated("Blobs/small", 1024);
        ASSERT_TRUE(small.read.Ok());
        EXPECT_EQ(small.read.content.size(), 5U);
        // The asset is asked for without an extension, and the read reports the full path of the
        // file that was found.
        EXPECT_EQ(small.file, _folder.Path() / "Blobs/small.bin");
        EXPECT_FALSE(_resources.ReadLocated("Blobs/small", 1024).file.has_value()) << "taken: the next read goes to disk";
        EXPECT_THAT(log.Errors(), IsEmpty()) << "the missing blob is not reported ahead of the load";
    }
    // This blob was read ahead but not taken inside the block, so finding it now would mean that
    // unused bytes outlive their read-ahead.
    EXPECT_FALSE(_resources.ReadLocated("Blobs/large", 1024).file.has_value()) << "forgotten with the read-ahead";
}

TEST_F(SceneReadAheadThreadTest, ABackgroundBuildGivesTheSameSceneAsOneAtOnce) {
    WriteRoom();
    // Held in an optional so that emplace can end the first capture before starting the next,
    // keeping the errors of the two builds apart.
    std::optional<LogCapture> log(std::in_place);
    std::string atOnce = BuildAtOnce("Room");
    std::vector<std::string> atOnceErrors = log->Errors();
    log.emplace();
    auto world = World::CreateManual();  // no templates kept from the first build
    SceneFileLoader fresh(*world, _resources, _types);
    fresh.SetAssetLoaders(&_assets);
    std::unique_ptr<ISceneBuild> build = fresh.BeginSceneBuild(*world, "Room");
    ASSERT_TRUE(dressup_test::Eventually([&build] { return build->Advance(); }));
    auto roots = build->TakeRoots();
    ASSERT_TRUE(roots.has_value());
    EXPECT_EQ(Describe(*roots), atOnce);
    // Small is 5 bytes and large 300, the missing and the refused blob are dashes, and only Shelf
    // has a target. Each object also has a Transform, which the files do not mention.
    EXPECT_EQ(atOnce,
              "(Shelf Transform Holder[5 Strap])(Bag Transform Holder[300 -](Strap Transform Holder[5 -]))"
              "(Hidden inactive Transform Holder[- -])(Astray Transform Holder[- -])");
    // Of the two blobs that do not load, only the refused path logs an error; the missing one
    // leaves the holder empty without a word.
    ASSERT_EQ(atOnceErrors.size(), 1U);
    EXPECT_NE(atOnceErrors[0].find("refused path '../Blobs/small'"), std::string::npos) << atOnceErrors[0];
    EXPECT_EQ(log->Errors(), atOnceErrors) << "reported once, by the build, not by the read ahead";
}

TEST_F(SceneReadAheadThreadTest, ABackgroundBuildFailsWithTheSameErrorsAsOneAtOnce) {
    struct Case {
        const char* what;
        const char* scene;
        const char* file;  // written as Prefabs/Bad.json when set
    };
    // A null scene means that no scene file is written at all, and a null file leaves
    // Prefabs/Bad.json out.
    const Case cases[] = {
        {"no scene file", nullptr, nullptr},
        {"a template that does not parse", R"({"roots": [{"prefab": "Prefabs/Bad"}]})", R"({"name": "Bad", )"},
        {"a template that is not there", R"({"roots": [{"prefab": "Prefabs/Nowhere"}]})", nullptr},
        {"a template path leading out", R"({"roots": [{"prefab": "../Outside"}]})", nullptr},
        {"a scene that does not parse", R"({"roots": [)", nullptr},
        {"an unknown component in a template", R"({"roots": [{"prefab": "Prefabs/Bad"}]})",
         R"({"name": "Bad", "components": [{"type": "Nothing"}]})"},
    };
    for (const Case& c : cases) {
        // Clears what the previous case wrote, so that an old Bad.json or Broken.json cannot
        // decide the outcome of this one.
        std::filesystem::remove_all(_folder.Path() / "Scenes");
        std::filesystem::remove_all(_folder.Path() / "Prefabs");
        if (c.scene != nullptr) {
            Write("Scenes/Broken.json", c.scene);
        }
        if (c.file != nullptr) {
            Write("Prefabs/Bad.json", c.file);
        }
        std::vector<std::string> atOnce;
        std::vector<std::string> inBackground;
        {
            LogCapture log;
            EXPECT_EQ(BuildAtOnce("Broken"), "failed") << c.what;
            atOnce = log.Errors();
        }
        {
            LogCapture log;
            // Uses the same world and loader as the build just before, so a failure must be
            // reported in full again the second time.
            EXPECT_EQ(BuildInBackground("Broken"), "failed") << c.what;
            inBackground = log.Errors();
        }
        // Two empty lists would compare equal, so this makes sure that there was an error to
        // compare.
        EXPECT_FALSE(atOnce.empty()) << c.what;
        EXPECT_EQ(inBackground, atOnce) << c.what;
    }
}

}  // namespace scene_read_ahead_thread_test
