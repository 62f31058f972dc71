/*
 * Checks that button clicks described in scene files reach the operations that components declare
 * by name. A scene is written to a temporary folder, loaded, and its roots are added to a world;
 * clicks are then sent straight to a button, and the target component records what it was called
 * with. Further cases cover operations inherited from a base class, bindings that name an unknown
 * operation and so fail the load, and a template passed as the argument.
 */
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

// Stands for a screen controller whose operations buttons call, some with their own object.
class Wardrobe : public Component {
    COMPONENT(Wardrobe, Component)

public:
    // A binding whose argument is null arrives here as a null item and is recorded as "nothing".
    void OnItemPressed(SceneObject* item) { pressed.push_back(item != nullptr ? item->Name() : "nothing"); }
    void Answer(bool yes) { pressed.push_back(yes ? "yes" : "no"); }

    // Kept in call order, so the tests can also check the order in which the bindings of one
    // button run.
    std::vector<std::string> pressed;

protected:
    void Reflect(FieldVisitor& fields) {
        // An operation can be a member function that takes the object handed over by the binding.
        fields.Operation("OnItemPressed", &Wardrobe::OnItemPressed);
        // It can also be a lambda, here one that fixes the answer to true and ignores the object,
        // so OnYes records "yes" whatever its argument is.
        fields.Operation<Wardrobe>("OnYes", [](Wardrobe& self, SceneObject*) { self.Answer(true); });
    }
};

// Its operations are the base class's, and one of its own.
class Closet final : public Wardrobe {
    COMPONENT(Closet, Wardrobe)

public:
    void Lock() { locked = true; }

    bool locked = false;

protected:
    // Declares only Lock and does not call the base class's Reflect; the first test checks that
    // OnItemPressed and OnYes still work on a Closet.
    void Reflect(FieldVisitor& fields) { fields.Operation("Lock", &Closet::Lock); }
};

class ButtonBinding : public ::testing::Test {
protected:
    ButtonBinding() {
        _types.Register<Button>();
        _types.Register<Wardrobe>();
        _types.Register<Closet>();
    }

    void Write(const std::string& path, const std::string& text) {
        // Callers leave out the extension, so the path written here reads the same as the name
        // used in the scene JSON and in load errors.
        auto file = _folder.Path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // Loads Scenes/<name> into the world; empty when it loads, else the load's error.
    std::string Load(const std::string& name) {
        // The capture ends with this call, so a test that wants the errors of later clicks starts
        // its own.
        LogCapture log;
        auto roots = _loader.BuildScene(*_world, name);
        if (!roots) {
            // An empty string means success, so a failure that logged nothing still needs some
            // text.
            return log.Errors().empty() ? "failed without an error" : log.Errors().front();
        }
        // Loaded roots are not in the world until they are added here, and a failed load returns
        // before this point.
        for (auto& root : *roots) {
            _world->AddRoot(std::move(root), _world->ActiveScene());
        }
        return "";
    }

    // The name must belong to an object in the world that has a Button, since neither lookup is
    // checked.
    void Click(const std::string& button) { _world->Find(button)->GetComponent<Button>()->OnPointerClick(PointerEventData{}); }

    // The order matters: Resources is built from the folder's path, and the loader from the world,
    // resources and types above it.
    dressup_test::TempDir _folder;
    Resources _resources{_folder.Path()};
    std::unique_ptr<World> _world = World::CreateManual();
    ComponentTypeRegistry _types;
    SceneFileLoader _loader{*_world, _resources, _types};
};

TEST_F(ButtonBinding, SceneFilesBindAClickToTheOperationsAComponentDeclares) {
    // Screen carries both a Wardrobe and a Closet derived from it, so each binding's "component"
    // has to pick the right one of the two.
    Write("Scenes/Room", R"({"roots": [
        {"name": "Screen", "components": [{"type": "Wardrobe"}, {"type": "Closet"}]},
        {"name": "ItemHat", "components": [{"type": "Button", "onClick": [
            {"target": {"ref": "Screen", "component": "Wardrobe"}, "operation": "OnItemPressed", "argument": {"ref": "ItemHat"}},
            {"target": {"ref": "Screen", "component": "Wardrobe"}, "operation": "OnItemPressed", "argument": null},
            {"target": {"ref": "Screen", "component": "Wardrobe"}, "operation": "OnYes", "argument": {"ref": "ItemHat"}}]}]},
        {"name": "BtnLock", "components": [{"type": "Button", "onClick": [
            {"target": {"ref": "Screen", "component": "Closet"}, "operation": "OnItemPressed", "argument": {"ref": "BtnLock"}},
            {"target": {"ref": "Screen", "component": "Closet"}, "operation": "Lock", "argument": null}]}]}]})");
    ASSERT_EQ(Load("Room"), "");
    LogCapture log;

    Click("ItemHat");
    Click("BtnLock");

    SceneObject* screen = _world->Find("Screen");
    // ItemHat's three bindings ran in file order: with the object itself, with null, and through
    // OnYes. BtnLock is absent, so its click went to the Closet alone.
    EXPECT_EQ(screen->GetComponent<Wardrobe>()->pressed, (std::vector<std::string>{"ItemHat", "nothing", "yes"}));
    Closet* closet = screen->GetComponent<Closet>();
    EXPECT_EQ(closet->pressed, (std::vector<std::string>{"BtnLock"}));
    EXPECT_TRUE(closet->locked);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // Invoking a name that was not declared returns false.
    EXPECT_FALSE(closet->InvokeOperation("Dance", nullptr));
    EXPECT_TRUE(closet->HasOperation("OnYes"));
    EXPECT_FALSE(screen->GetComponent<Wardrobe>()->HasOperation("Lock"));  // the derived class's only
}

// A binding to an operation its target lacks fails the load, naming the file, the object, the
// binding and the operation, and nothing of the file is kept.
TEST_F(ButtonBinding, ABindingToAnUnknownOperationIsALoadError) {
    // Lock does exist, but on Closet; the target here is a plain Wardrobe, so the binding still
    // counts as unknown.
    Write("Prefabs/Rack", R"({"name": "Rack", "components": [{"type": "Wardrobe"}], "children": [
        {"name": "Hook", "components": [{"type": "Button", "onClick": [
            {"target": {"ref": "Rack", "component": "Wardrobe"}, "operation": "Lock", "argument": null}]}]}]})");
    // The first binding is valid and the second is not, so the error must point at onClick[1],
    // counted from zero, and one bad binding is enough to fail the whole scene.
    Write("Scenes/Dance", R"({"roots": [
        {"name": "Screen", "components": [{"type": "Wardrobe"}]},
        {"name": "Panel", "children": [{"name": "ItemHat", "components": [{"type": "Button", "onClick": [
            {"target": {"ref": "Screen", "component": "Wardrobe"}, "operation": "OnItemPressed", "argument": null},
            {"target": {"ref": "Screen", "component": "Wardrobe"}, "operation": "Dance", "argument": null}]}]}]}]})");
    Write("Scenes/Shop", R"({"roots": [{"prefab": "Prefabs/Rack"}]})");
    struct Case {
        const char* scene;
        const char* error;
    };
    // Shop's error names Prefabs/Rack, the template holding the bad binding, and not the scene
    // that uses it.
    const Case cases[] = {
        {"Dance", "Scenes/Dance: object 'Panel/ItemHat': Button: onClick[1]: Wardrobe has no operation 'Dance'"},
        {"Shop", "Prefabs/Rack: object 'Rack/Hook': Button: onClick[0]: Wardrobe has no operation 'Lock'"},
    };
    for (const Case& test : cases) {
        // The second Load runs only when the check fails, to show the error that was actually
        // given.
        EXPECT_NE(Load(test.scene).find(test.error), std::string::npos) << Load(test.scene);
    }
    // Screen itself was valid in the Dance scene, yet it must not be left behind when a binding
    // elsewhere in the file fails.
    EXPECT_EQ(_world->Find("Screen"), nullptr);
    EXPECT_EQ(_world->Find("Rack"), nullptr);
}

// The doll-selection cards hand the screen a doll template, named by its file.
TEST_F(ButtonBinding, TheObjectHandedToAnOperationMayBeATemplate) {
    Write("Prefabs/Dolls/Doll_Mia", R"({"name": "Doll_Mia"})");
    // The argument is given as a "prefab" path where the other tests use a "ref" to an object in
    // the scene.
    Write("Scenes/Cards", R"({"roots": [
        {"name": "Screen", "components": [{"type": "Wardrobe"}]},
        {"name": "CardMia", "components": [{"type": "Button", "onClick": [
            {"target": {"ref": "Screen", "component": "Wardrobe"}, "operation": "OnItemPressed",
             "argument": {"prefab": "Prefabs/Dolls/Doll_Mia"}}]}]}]})");
    ASSERT_EQ(Load("Cards"), "");

    Click("CardMia");

    // The recorded name is the template's own, read through the object pointer that the operation
    // received.
    EXPECT_EQ(_world->Find("Screen")->GetComponent<Wardrobe>()->pressed, (std::vector<std::string>{"Doll_Mia"}));
    EXPECT_EQ(_world->Find("Doll_Mia"), nullptr);  // handed the template itself, not a copy in the scene
    EXPECT_NE(_world->FindTemplate("Prefabs/Dolls/Doll_Mia"), nullptr);
}

}  // namespace button_binding_test
