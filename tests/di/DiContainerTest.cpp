/*
 * Tests the dependency container against small services that write what happens to them into one
 * shared event log. A test binds types to contracts, resolves them, and compares either addresses,
 * to prove that one instance is shared, or the log, to prove the order of creation, Construct,
 * Awake, Initialize and deletion. Plain services are made by the container itself. Components also
 * involve the world, which reaches the container through SetInstanceResolver, so tests that need a
 * component served through the world set that first.
 */
#include "platform/di/DiContainer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/core/ISceneSource.h"
#include "platform/engine/core/World.h"
#include "tests/support/LogCapture.h"

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// What the services below did, in order, as "<Name>.<event>".
std::vector<std::string>& Events() {
    // One log for the whole program, made on first use, so entries would carry over from test to
    // test if the fixture didn't clear it.
    static std::vector<std::string> events;
    return events;
}

class IFoo {
public:
    virtual ~IFoo() = default;
    virtual int Id() const = 0;
};

class IWardrobe {
public:
    virtual ~IWardrobe() = default;
    virtual int Outfits() const = 0;
};

class ICatalog {
public:
    virtual ~ICatalog() = default;
    virtual std::string Title() const = 0;
};

class Wardrobe final : public IWardrobe {
public:
    Wardrobe() { Events().push_back("Wardrobe.new"); }
    ~Wardrobe() override { Events().push_back("Wardrobe.delete"); }
    int Outfits() const override { return 12; }
};

// Logs its creation but not its deletion, which is why it is absent from the list in the test of
// deletion order.
class Catalog final {
public:
    Catalog() { Events().push_back("Catalog.new"); }
};

// Takes one service by reference and one by pointer, so both forms of Construct parameter are
// exercised. The addresses are kept for the tests to compare.
class Stylist final {
public:
    ~Stylist() { Events().push_back("Stylist.delete"); }
    void Construct(IWardrobe& wardrobe, Catalog* catalog) {
        this->wardrobe = &wardrobe;
        this->catalog = catalog;
    }
    IWardrobe* wardrobe = nullptr;
    Catalog* catalog = nullptr;
};

// Two interfaces, so the second one lives at an offset inside the object.
class Boutique final : public IWardrobe, public ICatalog {
public:
    int Outfits() const override { return 7; }
    std::string Title() const override { return "boutique"; }
};

class Eager final {
public:
    Eager() { Events().push_back("Eager.new"); }
};

class AlsoEager final {
public:
    AlsoEager() { Events().push_back("AlsoEager.new"); }
};

class Starter final : public IInitializable {
public:
    void Initialize() override { Events().push_back("Starter.Initialize"); }
};

// Gets bound as ICatalog only, so InitializeAll has to discover IInitializable on a service whose
// contracts don't mention it.
class LateStarter final : public ICatalog, public IInitializable {
public:
    std::string Title() const override { return "late"; }
    void Initialize() override { Events().push_back("LateStarter.Initialize"); }
};

// IFoo is never bound in these tests, so making this service fails on its parameter and not on its
// own binding.
class NeedsFoo final {
public:
    void Construct(IFoo&) {}
};

// Egg and Chicken each need the other in Construct, a circle that can't be wired whichever is
// resolved first.
class Chicken;
class Egg final {
public:
    void Construct(Chicken&) {}
};
class Chicken final {
public:
    void Construct(Egg&) {}
};

class IMusic {
public:
    virtual ~IMusic() = default;
    virtual bool Playing() const = 0;
};

// A scene service: a component that also answers for an interface.
class MusicPlayer final : public Component, public IMusic {
    COMPONENT(MusicPlayer, Component)

public:
    void Construct(IWardrobe& wardrobe) {
        Events().push_back("MusicPlayer.Construct");
        this->wardrobe = &wardrobe;
    }
    bool Playing() const override { return awoken; }
    IWardrobe* wardrobe = nullptr;
    bool awoken = false;

protected:
    // The suffix records whether Construct had already run, so the log shows the order even if
    // both calls happen.
    void Awake() override {
        Events().push_back(std::string("MusicPlayer.Awake") + (wardrobe != nullptr ? " served" : " unserved"));
        awoken = true;
    }
};

// Returns a list with nothing in it, not an empty optional: the scene loads successfully and
// simply has no objects.
class EmptySceneSource final : public ISceneSource {
public:
    std::optional<std::vector<std::unique_ptr<SceneObject>>> BuildScene(World&, const std::string&) override {
        return std::vector<std::unique_ptr<SceneObject>>{};
    }
};

// The message of the DiError the action throws; a test failure when it throws none.
std::string DiErrorText(const std::function<void()>& action) {
    // Only DiError is caught; an exception of another type passes through to the test.
    try {
        action();
    } catch (const DiError& error) {
        return error.what();
    }
    ADD_FAILURE() << "expected a DiError";
    return {};
}

class DiContainerTest : public ::testing::Test {
protected:
    // Clearing in TearDown isn't enough: the container dies with the fixture, after TearDown, and
    // its services log their deletions then.
    void SetUp() override { Events().clear(); }
    void TearDown() override {
        // The container is destroyed before the world, so the world must let go of its pointer to
        // it here.
        world->SetInstanceResolver(nullptr);
        Events().clear();
    }

    // The world is declared first because the container is built from a reference to it; members
    // are destroyed in reverse, so the world also outlives the container.
    std::unique_ptr<World> world = World::CreateManual();
    DiContainer container{*world};
};

TEST_F(DiContainerTest, FromNewServesConstructWithBoundInterfacesAndPointers) {
    // Bound ahead of the services it needs: they are looked up when Stylist is resolved, so the
    // order of binding doesn't matter.
    container.Bind<Stylist>().AsSelf().FromNew();
    container.Bind<Wardrobe>().As<IWardrobe>().FromNew();
    container.Bind<Catalog>().AsSelf().FromNew();

    auto& stylist = container.Resolve<Stylist>();
    EXPECT_EQ(stylist.wardrobe, &container.Resolve<IWardrobe>());
    EXPECT_EQ(stylist.catalog, &container.Resolve<Catalog>());
    EXPECT_EQ(stylist.wardrobe->Outfits(), 12);
    EXPECT_EQ(&container.Resolve<Stylist>(), &stylist);
    EXPECT_EQ(&container.Resolve<DiContainer>(), &container);
}

TEST_F(DiContainerTest, EveryContractOfABindingIsTheSameInstance) {
    container.Bind<Boutique>().As<IWardrobe, ICatalog>().AsSelf().FromNew();

    Boutique& boutique = container.Resolve<Boutique>();
    IWardrobe& wardrobe = container.Resolve<IWardrobe>();
    ICatalog& catalog = container.Resolve<ICatalog>();
    // The expected addresses come from static_cast, which applies the base's offset. A container
    // handing out one raw address for every contract would fail on ICatalog.
    EXPECT_EQ(&wardrobe, static_cast<IWardrobe*>(&boutique));
    EXPECT_EQ(&catalog, static_cast<ICatalog*>(&boutique));
    ASSERT_NE(static_cast<void*>(&catalog), static_cast<void*>(&boutique)) << "the case needs an offset base";
    EXPECT_EQ(catalog.Title(), "boutique");
    EXPECT_EQ(wardrobe.Outfits(), 7);
}

TEST_F(DiContainerTest, NonLazyBindingsAreMadeByResolveRootsInBindingOrder) {
    container.Bind<Wardrobe>().AsSelf().FromNew();
    container.Bind<AlsoEager>().AsSelf().FromNew().NonLazy();
    container.Bind<Catalog>().AsSelf().FromNew();
    container.Bind<Eager>().AsSelf().FromNew().NonLazy();
    EXPECT_THAT(Events(), IsEmpty());

    container.ResolveRoots();
    EXPECT_THAT(Events(), ElementsAre("AlsoEager.new", "Eager.new"));

    // After this only the first Resolve of Catalog makes anything; the second one, Eager and the
    // repeated ResolveRoots find their instances ready.
    Events().clear();
    container.Resolve<Catalog>();
    container.Resolve<Catalog>();
    container.Resolve<Eager>();
    container.ResolveRoots();
    EXPECT_THAT(Events(), ElementsAre("Catalog.new"));
}

TEST_F(DiContainerTest, InitializeAllStartsEachInitializableOnceInBindingOrder) {
    container.Bind<Starter>().AsSelf().FromNew();
    container.Bind<Wardrobe>().As<IWardrobe>().FromNew();
    container.Bind<LateStarter>().As<ICatalog>().FromNew();
    container.Resolve<ICatalog>();  // made first, still started second

    // Starter hasn't been resolved by now, so this call has to make it as well as start it. The
    // second call must start nothing again.
    container.InitializeAll();
    container.InitializeAll();
    EXPECT_THAT(Events(), ElementsAre("Starter.Initialize", "LateStarter.Initialize"));
}

TEST_F(DiContainerTest, WiringErrorsThrowDiErrorNamingTheProblem) {
    container.Bind<NeedsFoo>().AsSelf().FromNew();
    container.Bind<Egg>().AsSelf().FromNew();
    container.Bind<Chicken>().AsSelf().FromNew();
    // No From... call follows, so there is no way to make it; the error comes at Resolve, not
    // here.
    container.Bind<Catalog>().AsSelf();

    // "4IFoo" is how GCC and Clang spell the name inside a mangled type name, with its length in
    // front; the message must show the readable name.
    EXPECT_THAT(DiErrorText([&] { container.Resolve<IFoo>(); }), AllOf(HasSubstr("IFoo"), Not(HasSubstr("4IFoo"))));
    EXPECT_THAT(DiErrorText([&] { container.Resolve<NeedsFoo>(); }), HasSubstr("IFoo"));
    // Egg needs Chicken, which needs Egg again: this must end in an error instead of endless
    // recursion.
    EXPECT_THAT(DiErrorText([&] { container.Resolve<Egg>(); }), HasSubstr("Egg"));
    EXPECT_THAT(DiErrorText([&] { container.Resolve<Chicken>(); }), HasSubstr("Chicken"));
    EXPECT_THAT(DiErrorText([&] { container.Resolve<Catalog>(); }), HasSubstr("Catalog"));
}

TEST_F(DiContainerTest, FailedCreationCanBeRetried) {
    int attempts = 0;
    container.Bind<Catalog>().AsSelf().FromFactory([&attempts](DiContainer&) {
        if (++attempts == 1) {
            throw std::runtime_error("catalog server down");
        }
        return std::make_unique<Catalog>();
    });
    // The factory's own exception arrives unchanged, not wrapped in a DiError. Nothing half-made
    // is kept, so the next Resolve runs the factory again, and the one after that reuses its
    // result: two attempts in all.
    EXPECT_THROW(container.Resolve<Catalog>(), std::runtime_error);
    Catalog& catalog = container.Resolve<Catalog>();
    EXPECT_EQ(&container.Resolve<Catalog>(), &catalog);
    EXPECT_EQ(attempts, 2);
}

TEST_F(DiContainerTest, ServicesGoBeforeWhatTheyWereMadeFrom) {
    {
        DiContainer scoped(*world);
        scoped.Bind<Stylist>().AsSelf().FromNew();
        scoped.Bind<Wardrobe>().As<IWardrobe>().FromNew();
        scoped.Bind<Catalog>().AsSelf().FromNew();
        scoped.Resolve<Stylist>();
        Events().clear();
    }
    // Stylist holds a pointer to Wardrobe, so it must go first. Plain reverse binding order would
    // be wrong here, as it would delete Wardrobe before Stylist.
    EXPECT_THAT(Events(), ElementsAre("Stylist.delete", "Wardrobe.delete"));
}

TEST_F(DiContainerTest, BindingAContractTwiceThrows) {
    container.Bind<Wardrobe>().As<IWardrobe>().FromNew();
    // ICatalog is still free, but one taken contract is enough to refuse the binding. The extra
    // parentheses keep the comma between the template arguments from splitting the macro's
    // arguments.
    EXPECT_THROW((container.Bind<Boutique>().As<ICatalog, IWardrobe>()), DiError);
    EXPECT_THROW(container.Bind<DiContainer>().AsSelf(), DiError);
    // 12 is Wardrobe's count and Boutique's is 7, so the refused binding hasn't replaced the
    // first.
    EXPECT_EQ(container.Resolve<IWardrobe>().Outfits(), 12);
}

TEST_F(DiContainerTest, NewComponentOnNewObjectSurvivesSceneChanges) {
    LogCapture log;
    world->SetInstanceResolver(&container);
    container.Bind<Wardrobe>().As<IWardrobe>().FromNew();
    container.Bind<MusicPlayer>().As<IMusic>().AsSelf().FromNewComponentOnNewObject();

    IMusic& music = container.Resolve<IMusic>();
    MusicPlayer& player = container.Resolve<MusicPlayer>();
    EXPECT_EQ(&music, static_cast<IMusic*>(&player));
    EXPECT_TRUE(music.Playing());
    EXPECT_EQ(player.wardrobe, &container.Resolve<IWardrobe>());
    EXPECT_EQ(player.GetSceneObject().Name(), "MusicPlayer");

    EmptySceneSource source;
    world->Scenes().SetSource(&source);
    // Changing scenes is the danger for a service that is a component: its object has to live in
    // the persistent scene, or the container would be left with a dead instance.
    ASSERT_TRUE(world->Scenes().LoadSceneNow("next"));
    world->Step(0.1);
    ASSERT_EQ(world->FindObjectOfType<MusicPlayer>(), &player);
    EXPECT_FALSE(player.IsDestroyed());
    EXPECT_EQ(player.GetSceneObject().GetScene(), &world->PersistentScene());
    EXPECT_EQ(&container.Resolve<IMusic>(), &music);
}

TEST_F(DiContainerTest, ComponentInNewTemplateComesFromAFreshCopy) {
    auto root = world->CreateDetached("JukeboxTemplate");
    // The component sits on a child, so the container must search below the copy's root. The
    // template itself stays detached, and the log checked further down shows no Construct or Awake
    // from it.
    world->AddChild(world->CreateDetached("Speaker"), *root).AddComponent<MusicPlayer>();
    SceneObject& stored = world->StoreTemplate("Prefabs/Jukebox", std::move(root));
    SceneObject& empty = world->StoreTemplate("Prefabs/Empty", world->CreateDetached("Empty"));
    world->SetInstanceResolver(&container);
    container.Bind<Wardrobe>().As<IWardrobe>().FromNew();
    container.Bind<MusicPlayer>().As<IMusic>().FromComponentInNewTemplate(&stored);

    IMusic& music = container.Resolve<IMusic>();
    auto& player = dynamic_cast<MusicPlayer&>(music);
    EXPECT_NE(&player, stored.GetComponentInChildren<MusicPlayer>(true));
    EXPECT_EQ(player.GetSceneObject().Name(), "Speaker");
    EXPECT_EQ(player.GetSceneObject().GetScene(), &world->PersistentScene());
    EXPECT_TRUE(player.Playing());
    EXPECT_THAT(Events(), ElementsAre("Wardrobe.new", "MusicPlayer.Construct", "MusicPlayer.Awake served"));

    // With a template that lacks the component, the error names the template; with a null template
    // there is none to name, so it names the component type.
    DiContainer broken(*world);
    broken.Bind<MusicPlayer>().AsSelf().FromComponentInNewTemplate(&empty);
    EXPECT_THAT(DiErrorText([&] { broken.Resolve<MusicPlayer>(); }), HasSubstr("'Empty'"));
    DiContainer unset(*world);
    unset.Bind<MusicPlayer>().AsSelf().FromComponentInNewTemplate(nullptr);
    EXPECT_THAT(DiErrorText([&] { unset.Resolve<MusicPlayer>(); }), HasSubstr("MusicPlayer"));
}

TEST_F(DiContainerTest, SceneComponentsAreConstructedBeforeAwake) {
    container.Bind<Wardrobe>().As<IWardrobe>().FromNew();
    world->SetInstanceResolver(&container);

    // MusicPlayer isn't bound at all here: the world hands the new component to its resolver,
    // which makes the Wardrobe on demand and calls Construct before Awake runs.
    MusicPlayer& player = world->CreateObject("stage").AddComponent<MusicPlayer>();
    EXPECT_THAT(Events(), ElementsAre("Wardrobe.new", "MusicPlayer.Construct", "MusicPlayer.Awake served"));
    EXPECT_EQ(player.wardrobe, &container.Resolve<IWardrobe>());
}

}  // namespace
