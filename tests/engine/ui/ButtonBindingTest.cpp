#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/core/World.h"
#include "platform/engine/serialize/ComponentTypeRegistry.h"
#include "platform/engine/serialize/SceneFileLoader.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/PointerEventData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace button_binding_test {

// Stands for a screen controller whose operations buttons call with their own object.
class Wardrobe final : public Component {
    COMPONENT(Wardrobe, Component)

public:
    bool InvokeOperation(std::string_view name, SceneObject* argument) override {
        if (name != "OnItemPressed") {
            return false;
        }
        pressed.push_back(argument != nullptr ? argument->Name() : "nothing");
        return true;
    }

    std::vector<std::string> pressed;
};

TEST(ButtonBinding, SceneFilesBindAClickToAComponentOperationWithAnObject) {
    dressup_test::TempDir folder;
    Resources resources(folder.Path());
    auto world = World::CreateManual();
    ComponentTypeRegistry types;
    types.Register<Button>();
    types.Register<Wardrobe>();
    SceneFileLoader loader(*world, resources, types);
    auto roots = loader.ParseScene(R"({"roots": [
        {"name": "Screen", "components": [{"type": "Wardrobe"}]},
        {"name": "ItemHat", "components": [{"type": "Button", "onClick": [
            {"target": {"ref": "Screen", "component": "Wardrobe"}, "operation": "OnItemPressed", "argument": {"ref": "ItemHat"}},
            {"target": {"ref": "Screen", "component": "Wardrobe"}, "operation": "OnItemPressed", "argument": null},
            {"target": {"ref": "Screen", "component": "Wardrobe"}, "operation": "Dance", "argument": null}]}]}]})",
                                   "Scenes/Test");
    for (auto& root : roots) {
        world->AddRoot(std::move(root), world->ActiveScene());
    }
    LogCapture log;

    world->Find("ItemHat")->GetComponent<Button>()->OnPointerClick(PointerEventData{});

    EXPECT_EQ(world->Find("Screen")->GetComponent<Wardrobe>()->pressed, (std::vector<std::string>{"ItemHat", "nothing"}));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors().front().find("Wardrobe has no operation 'Dance'"), std::string::npos) << log.Errors().front();
}

// The doll-selection cards hand the screen a doll template, named by its file.
TEST(ButtonBinding, TheObjectHandedToAnOperationMayBeATemplate) {
    dressup_test::TempDir folder;
    std::filesystem::create_directories(folder.Path() / "Prefabs/Dolls");
    std::ofstream(folder.Path() / "Prefabs/Dolls/Doll_Mia.json") << R"({"name": "Doll_Mia"})";
    Resources resources(folder.Path());
    auto world = World::CreateManual();
    ComponentTypeRegistry types;
    types.Register<Button>();
    types.Register<Wardrobe>();
    SceneFileLoader loader(*world, resources, types);
    auto roots = loader.ParseScene(R"({"roots": [
        {"name": "Screen", "components": [{"type": "Wardrobe"}]},
        {"name": "CardMia", "components": [{"type": "Button", "onClick": [
            {"target": {"ref": "Screen", "component": "Wardrobe"}, "operation": "OnItemPressed",
             "argument": {"prefab": "Prefabs/Dolls/Doll_Mia"}}]}]}]})",
                                   "Scenes/Test");
    for (auto& root : roots) {
        world->AddRoot(std::move(root), world->ActiveScene());
    }

    world->Find("CardMia")->GetComponent<Button>()->OnPointerClick(PointerEventData{});

    EXPECT_EQ(world->Find("Screen")->GetComponent<Wardrobe>()->pressed, (std::vector<std::string>{"Doll_Mia"}));
    EXPECT_EQ(world->Find("Doll_Mia"), nullptr);  // handed the template itself, not a copy in the scene
    EXPECT_NE(world->FindTemplate("Prefabs/Dolls/Doll_Mia"), nullptr);
}

}  // namespace button_binding_test
