/*
 * Loads the game's shipped scenes and prefabs in a headless app and fails on errors they log. Each
 * scene or placed template gets its own log capture and one frame of 1/60 second, so errors from
 * loading and from that first frame are both reported with its path. A last test needs no content
 * files: it creates every registered component type and looks for repeated operation names.
 */
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "composition/ComponentCatalog.h"
#include "composition/GameApp.h"
#include "composition/GameDisplay.h"
#include "debug/CheatService.h"
#include "debug/CheatToolList.h"
#include "platform/engine/core/World.h"
#include "platform/engine/serialize/ComponentTypeRegistry.h"
#include "platform/engine/serialize/SceneFileLoader.h"
#include "platform/engine/services/Resources.h"
#include "tests/composition/HeadlessOptions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

const std::filesystem::path RESOURCES = std::filesystem::path(DRESSUP_SOURCE_DIR) / "resources";

// Resource paths (without extension) of every JSON file under a folder of the resource folder.
std::vector<std::string> ShippedFiles(const std::string& folder) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(RESOURCES / folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            auto relative = std::filesystem::relative(entry.path(), RESOURCES);
            paths.push_back((relative.parent_path() / relative.stem()).generic_string());
        }
    }
    return paths;
}

// The operations one component declares, from its base class down.
class OperationNames final : public FieldVisitor {
public:
    // Plain fields do not matter here, but the visitor has to accept them.
    void Visit(const FieldInfo& info, const FieldValue& value) override {
        (void)info;
        (void)value;
    }
    // Names go into a list rather than a set, so that repeats survive for the test to find.
    void VisitOperation(const OperationInfo& info) override { names.emplace_back(info.name); }

    std::vector<std::string> names;
};

class ShippedContent : public ::testing::Test {
protected:
    void SetUp() override {
        LaunchOptions options = HeadlessOptions(_data.Path(), RESOURCES);
        _app = std::make_unique<GameApp>(options);
        ASSERT_TRUE(_app->Start());
        // This registry belongs to the test. It serves the template loader and the operation check
        // below.
        ComponentCatalog::RegisterAll(_types);
    }

    TempDir _data;
    std::unique_ptr<GameApp> _app;
    ComponentTypeRegistry _types;
};

TEST_F(ShippedContent, EverySceneLoadsAndPassesTheComponentChecks) {
    for (const std::string& path : ShippedFiles("Scenes")) {
        LogCapture log;
        // Scenes are loaded by bare name, so "Scenes/GameDressUp" becomes "GameDressUp".
        std::string name = std::filesystem::path(path).filename().string();
        ASSERT_TRUE(_app->GetWorld().Scenes().LoadSceneNow(name))
            << path << ": " << (log.Errors().empty() ? "" : log.Errors().front());
        _app->GetWorld().Step(1.0 / 60.0);
        // gtest evaluates the streamed message only when the check fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(log.Errors().empty()) << path << ": " << log.Errors().front();
    }
}

TEST_F(ShippedContent, EveryTemplateLoadsAndPassesTheComponentChecksWhenPlaced) {
    World& world = _app->GetWorld();
    SceneFileLoader loader(world, _app->GetResources(), _types);
    loader.SetAssetLoaders(&_app->Display().Assets());
    std::vector<std::string> templates = ShippedFiles("Prefabs");
    for (const std::string& path : ShippedFiles(CheatService::CHEAT_PANELS_DIR)) {
        // The folder also holds the tool bar's lists, which are not templates.
        if (!std::filesystem::path(path).filename().string().starts_with(CheatToolList::PREFIX)) {
            templates.push_back(path);
        }
    }
    for (const std::string& path : templates) {
        LogCapture log;
        SceneObject* original = loader.LoadTemplate(path);
        // A template that does not load ends the test, since there is nothing to place. Logged
        // errors further down are only recorded, and the loop goes on to the next template.
        ASSERT_NE(original, nullptr) << path << ": " << (log.Errors().empty() ? "" : log.Errors().front());
        // By this point the project context has been loaded like the others; only placing it is
        // skipped.
        if (path == GameApp::PROJECT_CONTEXT) {
            continue;  // the installer may exist once only; start-up already placed it
        }
        // Instances are not destroyed between rounds, so each template is placed in a world that
        // still holds the earlier ones.
        world.Instantiate(*original);
        world.Step(1.0 / 60.0);
        EXPECT_TRUE(log.Errors().empty()) << path << ": " << log.Errors().front();
    }
}

// A binding runs the first declaration of its name, so a second one (a derived class redeclaring
// its base's) would be dead without a word.
TEST_F(ShippedContent, NoComponentDeclaresAnOperationNameTwice) {
    for (const std::string& type : _types.Names()) {
        std::unique_ptr<Component> component = _types.Create(type);
        OperationNames operations;
        component->VisitFields(operations);
        std::set<std::string> seen;
        for (const std::string& name : operations.names) {
            // insert() reports false in its second value when the name is already in the set. For
            // the names A, B, A the third insert fails and the type is reported.
            EXPECT_TRUE(seen.insert(name).second) << type << " declares the operation '" << name << "' twice";
        }
    }
}

}  // namespace
