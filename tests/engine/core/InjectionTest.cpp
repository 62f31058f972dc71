/*
 * Checks that components with a Construct method receive their dependencies from the world's
 * instance resolver before Awake runs. The fixture binds two plain objects in a fake resolver and
 * hands it to the world; NeedsWardrobe records its Construct and Awake calls in a hook log shared
 * by the tests. The cases place components by creating objects, adding trees, copying templates
 * and loading scenes, then compare the order of the log. Across a tree or a scene's roots, the
 * Construct calls must all precede the first Awake.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/IInstanceResolver.h"
#include "platform/engine/core/ISceneSource.h"
#include "platform/engine/core/World.h"
#include "tests/engine/core/TestComponents.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using namespace core_test;

struct Wardrobe {
    int outfits = 0;
};

struct Music {
    bool playing = false;
};

class FakeResolver final : public IInstanceResolver {
public:
    // Stores the address under T's own type, so a lookup has to ask for exactly that type. The
    // instance is not owned and must outlive the resolver's use; binding the same type again
    // replaces the earlier one.
    template <class T>
    void Bind(T& instance) {
        _instances[std::type_index(typeid(T))] = &instance;
    }

    // The untyped pointer is valid only as the type asked for. A missing binding throws instead of
    // answering null, so a test with a forgotten Bind fails loudly.
    void* ResolveRaw(std::type_index type, const std::type_info& info) override {
        auto found = _instances.find(type);
        if (found == _instances.end()) {
            throw std::runtime_error(std::string("no binding for ") + info.name());
        }
        // Counts successful lookups only, as the throw above leaves first.
        ++resolved;
        return found->second;
    }

    int resolved = 0;

private:
    std::unordered_map<std::type_index, void*> _instances;
};

// Checks in Awake that the rest of its tree was served first, as Awake code may call into them.
class NeedsWardrobe : public Component {
    COMPONENT(NeedsWardrobe, Component)

public:
    // Takes one dependency by reference and one by pointer, to cover both forms of parameter. Both
    // come from bindings of the plain type.
    void Construct(Wardrobe& wardrobe, Music* music) {
        RecordHook(*this, "Construct");
        this->wardrobe = &wardrobe;
        this->music = music;
    }

    Wardrobe* wardrobe = nullptr;
    Music* music = nullptr;
    // Starts false, so it also shows whether Awake ran at all.
    bool treeReadyInAwake = false;

protected:
    void Awake() override {
        RecordHook(*this, "Awake");
        treeReadyInAwake = true;
        // Searches from the root, so a child also looks at its parents and siblings; the argument
        // true takes in inactive objects. One component without its wardrobe makes the flag false
        // for good.
        for (NeedsWardrobe* other : GetSceneObject().Root().GetComponentsInChildren<NeedsWardrobe>(true)) {
            treeReadyInAwake = treeReadyInAwake && other->wardrobe != nullptr;
        }
    }
};

class InjectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is shared by the tests, so leftovers of an earlier one would break the exact
        // comparisons.
        HookLog().clear();
        resolver.Bind(wardrobe);
        resolver.Bind(music);
        // Has to be set before a test adds a NeedsWardrobe to an active object, which is served
        // right away.
        world->SetInstanceResolver(&resolver);
    }
    void TearDown() override { HookLog().clear(); }

    // The tree stays detached, so no Construct or Awake runs until a test places it. AddChild
    // takes ownership of the child and returns a reference to it, which stays usable while the
    // root lives.
    std::unique_ptr<SceneObject> BuildTree() {
        auto root = world->CreateDetached("root");
        root->AddComponent<NeedsWardrobe>();
        SceneObject& child = world->AddChild(world->CreateDetached("child"), *root);
        child.AddComponent<NeedsWardrobe>();
        world->AddChild(world->CreateDetached("grandchild"), child).AddComponent<NeedsWardrobe>();
        return root;
    }

    Wardrobe wardrobe;
    Music music;
    FakeResolver resolver;
    // Declared after the resolver and the bound objects, so the world is destroyed before them.
    std::unique_ptr<World> world = World::CreateManual();
};

TEST_F(InjectionTest, ConstructRunsOnceBeforeAwake) {
    SceneObject& object = world->CreateObject("a");
    auto& component = object.AddComponent<NeedsWardrobe>();
    EXPECT_THAT(TakeHookLog(), ElementsAre("a.Construct", "a.Awake"));
    EXPECT_EQ(component.wardrobe, &wardrobe);
    EXPECT_EQ(component.music, &music);

    // Switching the object off and on again must neither construct nor awaken it a second time.
    object.SetActive(false);
    object.SetActive(true);
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), IsEmpty());
}

TEST_F(InjectionTest, InactiveObjectIsServedWhenItWakes) {
    SceneObject& object = world->CreateObject("a");
    // Switched off before the component is added, so both hooks wait for the activation.
    object.SetActive(false);
    object.AddComponent<NeedsWardrobe>();
    object.SetActive(true);
    EXPECT_THAT(TakeHookLog(), ElementsAre("a.Construct", "a.Awake"));
}

TEST_F(InjectionTest, WholeTreeIsServedBeforeAnyAwakeWhenPlacedAtOnce) {
    // Each call takes the log, so the next placement is compared with its own entries only. The
    // order is depth first: root, child, grandchild for Construct, then the same again for Awake.
    auto expectTreeServedFirst = [this](SceneObject& root) {
        EXPECT_THAT(TakeHookLog(), ElementsAre("root.Construct", "child.Construct", "grandchild.Construct", "root.Awake",
                                               "child.Awake", "grandchild.Awake"));
        for (auto* component : root.GetComponentsInChildren<NeedsWardrobe>()) {
            EXPECT_TRUE(component->treeReadyInAwake);
        }
    };
    SceneObject& placedAsRoot = world->AddRoot(BuildTree(), world->ActiveScene());
    expectTreeServedFirst(placedAsRoot);

    SceneObject& parent = world->CreateObject("parent");
    SceneObject& placedAsChild = world->AddChild(BuildTree(), parent);
    expectTreeServedFirst(placedAsChild);

    SceneObject& stored = world->StoreTemplate("tree", BuildTree());
    // Storing a template serves nobody; only its copies are served.
    EXPECT_THAT(TakeHookLog(), IsEmpty());
    expectTreeServedFirst(world->Instantiate(stored));
    expectTreeServedFirst(world->Instantiate(stored, &parent));

    SceneObject& hidden = world->CreateObject("hidden");
    hidden.SetActive(false);
    // Placed under an inactive parent the copy sleeps, and the whole tree is served when the
    // parent is switched on.
    SceneObject& activated = world->Instantiate(stored, &hidden);
    EXPECT_THAT(TakeHookLog(), IsEmpty());
    hidden.SetActive(true);
    expectTreeServedFirst(activated);
}

TEST_F(InjectionTest, ComponentsWithoutConstructNeedNoResolver) {
    world->SetInstanceResolver(nullptr);
    world->CreateObject("a").AddComponent<LifeRecorder>();
    EXPECT_THAT(TakeHookLog(), ElementsAre("a.Awake", "a.OnEnable"));
    // LifeRecorder asks for nothing, so the resolver that was taken away has not been used either.
    EXPECT_EQ(resolver.resolved, 0);
}

// Answers any scene name with two roots built by the same function, the second one renamed so that
// the hook log can tell them apart.
class TreeSource final : public ISceneSource {
public:
    explicit TreeSource(std::unique_ptr<SceneObject> (*build)(World&)) : _build(build) {}
    std::optional<std::vector<std::unique_ptr<SceneObject>>> BuildScene(World& world, const std::string&) override {
        std::vector<std::unique_ptr<SceneObject>> roots;
        roots.push_back(_build(world));
        roots.push_back(_build(world));
        roots.back()->SetName("second");
        return roots;
    }
    // Built in one step, the frame it is asked for.
    std::unique_ptr<ISceneBuild> BeginSceneBuild(World& world, const std::string& name) override {
        // Keeps references to the source and the world, so both must outlive the build. Advance
        // reports completion at its first call, and the roots are only made in TakeRoots.
        class AtOnce final : public ISceneBuild {
        public:
            AtOnce(TreeSource& source, World& world, std::string name) : _source(source), _world(world), _name(std::move(name)) {}
            bool Advance() override { return true; }
            std::optional<std::vector<std::unique_ptr<SceneObject>>> TakeRoots() override {
                return _source.BuildScene(_world, _name);
            }

        private:
            TreeSource& _source;
            World& _world;
            std::string _name;
        };
        return std::make_unique<AtOnce>(*this, world, name);
    }

private:
    std::unique_ptr<SceneObject> (*_build)(World&);
};

std::unique_ptr<SceneObject> BuildSceneRoot(World& world) {
    auto root = world.CreateDetached("root");
    root->AddComponent<NeedsWardrobe>();
    return root;
}

TEST_F(InjectionTest, EveryRootOfALoadedSceneIsServedBeforeAnyAwake) {
    TreeSource source(&BuildSceneRoot);
    world->Scenes().SetSource(&source);
    world->Scenes().LoadScene("wardrobe");
    world->Step(0.1);
    // With one root served and woken at a time, root.Awake would come before second.Construct.
    EXPECT_THAT(TakeHookLog(), ElementsAre("root.Construct", "second.Construct", "root.Awake", "second.Awake"));
}

std::unique_ptr<SceneObject> BuildRootWithHiddenChild(World& world) {
    auto root = world.CreateDetached("root");
    root->AddComponent<NeedsWardrobe>();
    auto hidden = world.CreateDetached("hidden");
    hidden->SetActive(false);
    // Hidden is inactive before it joins the tree, so its component is not among the active ones
    // served ahead of time.
    world.AddChild(std::move(hidden), *root).AddComponent<NeedsWardrobe>();
    return root;
}

// The load is spread over three steps: the first builds the roots, the second runs Construct, the
// third wakes them. The log is taken after each step, so work done a frame early or late shows up.
TEST_F(InjectionTest, ABackgroundLoadServesItsActiveComponentsAFrameBeforeTheSceneWakes) {
    TreeSource source(&BuildRootWithHiddenChild);
    world->Scenes().SetSource(&source);
    world->Scenes().SetBackgroundLoads(true);
    world->Scenes().LoadScene("wardrobe");
    world->Step(0.1);  // built
    EXPECT_THAT(TakeHookLog(), IsEmpty());
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("root.Construct", "second.Construct"));
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("root.Awake", "second.Awake")) << "served once, before they wake";
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "wardrobe");

    // The second root was renamed, so this finds the first one. Its hidden child was passed over
    // by the early serving and must still get Construct before Awake.
    world->Find("root")->FindChild("hidden")->SetActive(true);
    EXPECT_THAT(TakeHookLog(), ElementsAre("hidden.Construct", "hidden.Awake"));
}

}  // namespace
