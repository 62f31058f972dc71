/*
 * Checks how a world changes scenes, first with loads built at the end of a frame and then with
 * builds that run in the background over several frames. A fake source builds small trees of
 * hook-logging components, and the test decides when a background build is done and when a
 * preparer lets the new scene in. Tests ask for a scene, step the world, then compare the hook log
 * with the names the source recorded, which shows both the order of the switch and whether
 * anything was built needlessly. The second fixture extends the first with a background source, a
 * preparer and an old scene that is already running.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/IScenePreparer.h"
#include "platform/engine/core/ISceneSource.h"
#include "platform/engine/core/World.h"
#include "tests/engine/core/TestComponents.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using namespace core_test;

// Builds each known scene as roots named after the scene; unknown names fail.
class FakeSceneSource final : public ISceneSource {
public:
    // Records the name before looking it up, so failed requests show up too. "stage" has a count
    // of 2 and gives stage0 and stage1, each with one child named stage0child or stage1child. The
    // trees are detached from the world, so their Awake hooks appear in the log only when the
    // scene goes in.
    std::optional<std::vector<std::unique_ptr<SceneObject>>> BuildScene(World& world, const std::string& name) override {
        requested.push_back(name);
        auto found = rootCounts.find(name);
        if (found == rootCounts.end()) {
            // Means that the load failed, which differs from an empty list: a scene with a root
            // count of 0 would succeed with no roots.
            return std::nullopt;
        }
        std::vector<std::unique_ptr<SceneObject>> roots;
        for (int i = 0; i < found->second; ++i) {
            auto root = world.CreateDetached(name + std::to_string(i));
            root->AddComponent<LifeRecorder>();
            world.AddChild(world.CreateDetached(name + std::to_string(i) + "child"), *root).AddComponent<LifeRecorder>();
            // Hands over ownership of the root, and with it the child attached above.
            roots.push_back(std::move(root));
        }
        return roots;
    }

    // Builds over frames when `inBackground`: not done until `finished`, then what BuildScene builds.
    std::unique_ptr<ISceneBuild> BeginSceneBuild(World& world, const std::string& name) override;

    // "attic" is left out, and the tests use that name for a load that fails.
    std::map<std::string, int> rootCounts{{"closet", 1}, {"stage", 2}};
    // Names passed to BuildScene, whether directly or by a background build that was asked for its
    // roots. Background builds that were merely started are listed in begun instead.
    std::vector<std::string> requested;
    bool inBackground = false;
    bool finished = false;
    std::vector<std::string> begun;
    // Counts destroyed build objects, finished or abandoned, so a load that succeeds adds one as
    // well.
    int buildsDropped = 0;
};

// A build that does no work of its own: it is done when the test sets the source's flag. It holds
// plain references, so the source and the world must outlive it.
class HandFinishedBuild final : public ISceneBuild {
public:
    HandFinishedBuild(FakeSceneSource& source, World& world, std::string name)
        : _source(source), _world(world), _name(std::move(name)) {}
    ~HandFinishedBuild() override { ++_source.buildsDropped; }
    bool Advance() override { return _source.finished; }
    // The roots are made only now, so a build dropped earlier leaves no entry in requested, and an
    // unknown name fails here and not when the build begins.
    std::optional<std::vector<std::unique_ptr<SceneObject>>> TakeRoots() override { return _source.BuildScene(_world, _name); }

private:
    FakeSceneSource& _source;
    World& _world;
    std::string _name;
};

// Defined after HandFinishedBuild because it needs the complete type.
std::unique_ptr<ISceneBuild> FakeSceneSource::BeginSceneBuild(World& world, const std::string& name) {
    if (!inBackground) {
        // No build object means that this source cannot work in the background; the load is then
        // expected to happen at once through BuildScene.
        return nullptr;
    }
    begun.push_back(name);
    // Starting is recorded just above even for unknown names, since the name is not looked up
    // until the roots are taken.
    return std::make_unique<HandFinishedBuild>(*this, world, name);
}

// Holds a scene back until `ready`; remembers what it was shown.
class HoldingPreparer final : public IScenePreparer {
public:
    bool PrepareScene(const std::vector<std::unique_ptr<SceneObject>>& roots) override {
        ++asked;
        // Keeps the names from the latest call alone, so asking repeatedly about a held scene does
        // not pile up duplicates.
        rootNames.clear();
        for (const auto& root : roots) {
            rootNames.push_back(root->Name());
        }
        return ready;
    }
    // Counted apart from asked, so tests can check that a preparation is closed exactly once,
    // whether the scene went in or was dropped.
    void EndScenePreparation() override { ++ended; }

    bool ready = false;
    int asked = 0;
    int ended = 0;
    std::vector<std::string> rootNames;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        HookLog().clear();
        world->Scenes().SetSource(&source);
    }
    void TearDown() override { HookLog().clear(); }

    // The world is given a plain pointer to this source. Declaring it first means it is destroyed
    // after the world that uses it.
    FakeSceneSource source;
    std::unique_ptr<World> world = World::CreateManual();
};

// The request comes from inside Update, yet the old scene still gets its LateUpdate in that frame.
// Then the old objects end, and after that the new ones wake, each root before its child. Their
// Start hooks wait for the next step.
TEST_F(SceneTest, LoadAppliesAtTheEndOfTheFrameAndReplacesTheOldScene) {
    Recorder& loader = world->CreateObject("old").AddComponent<Recorder>();
    world->Step(0.1);
    TakeHookLog();

    loader.onUpdate = [](Recorder& self) {
        self.GetWorld().Scenes().LoadScene("stage");
        // Fires once, so the load is requested a single time.
        self.onUpdate = nullptr;
    };
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("old.Update", "old.LateUpdate", "old.OnDisable", "old.OnDestroy", "stage0.Awake",
                                           "stage0.OnEnable", "stage0child.Awake", "stage0child.OnEnable", "stage1.Awake",
                                           "stage1.OnEnable", "stage1child.Awake", "stage1child.OnEnable"));
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "stage");
    ASSERT_EQ(world->ActiveScene().Roots().size(), 2U);
    EXPECT_EQ(world->Find("old"), nullptr);
    EXPECT_EQ(world->Find("stage1child")->GetScene(), &world->ActiveScene());
    EXPECT_FALSE(world->Scenes().HasPendingLoad());

    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("stage0.Start", "stage0child.Start", "stage1.Start", "stage1child.Start"));
}

// Marking the child moves its whole root to the persistent scene. The survivor logs no OnDisable
// or OnDestroy during the change, while "doomed" does.
TEST_F(SceneTest, SurvivorsKeepRunningAcrossSceneChanges) {
    SceneObject& survivor = world->CreateObject("survivor");
    Recorder& recorder = world->CreateObject("survivorChild", &survivor).AddComponent<Recorder>();
    world->DontDestroyOnLoad(*survivor.FindChild("survivorChild"));  // the whole root survives
    world->CreateObject("doomed").AddComponent<LifeRecorder>();
    // Lets the test ask later whether the component is still alive, which a plain reference cannot
    // answer.
    Ref<Recorder> survivorRef = recorder;
    world->Step(0.1);
    TakeHookLog();

    world->Scenes().LoadScene("closet");
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(),
                ElementsAre("survivorChild.Update", "survivorChild.LateUpdate", "doomed.OnDisable", "doomed.OnDestroy",
                            "closet0.Awake", "closet0.OnEnable", "closet0child.Awake", "closet0child.OnEnable"));
    EXPECT_TRUE(survivorRef);
    EXPECT_EQ(survivor.GetScene(), &world->PersistentScene());
    EXPECT_EQ(world->Find("survivorChild"), &recorder.GetSceneObject());

    // A second change shows that the mark lasts beyond one load.
    world->Scenes().LoadScene("stage");
    world->Step(0.1);
    EXPECT_TRUE(survivorRef);
    EXPECT_EQ(world->ActiveScene().Roots().size(), 2U);
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ::testing::Contains("survivorChild.Update"));
}

TEST_F(SceneTest, FailedLoadKeepsTheOldScene) {
    ErrorCapture capture;
    world->Scenes().LoadScene("closet");
    world->Step(0.1);
    // The extra step gets the Start hooks of the new scene out of the way; otherwise they would be
    // logged during the failing load and spoil the check for an empty log.
    world->Step(0.1);
    TakeHookLog();

    world->Scenes().LoadScene("attic");
    world->Step(0.1);
    EXPECT_THAT(source.requested, ElementsAre("closet", "attic"));
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "closet");
    EXPECT_NE(world->Find("closet0"), nullptr);
    // Not even OnDisable was logged, so the failure has to be known before the old scene is
    // touched.
    EXPECT_THAT(TakeHookLog(), IsEmpty());
    EXPECT_EQ(capture.errors.size(), 1U);
    EXPECT_FALSE(world->Scenes().HasPendingLoad());
}

// The smoke is created while the old scene is being ended, and it has to go through its whole life
// before "closet0.Awake". The second step shows that it gets no Start or Update afterwards.
TEST_F(SceneTest, ObjectsSpawnedWhileTheOldSceneEndsGoWithIt) {
    // Leaving a puff of smoke behind is common in OnDestroy; during a scene change it must not outlive the scene.
    Recorder& leaver = world->CreateObject("leaver").AddComponent<Recorder>();
    leaver.onDestroy = [](Recorder& self) { self.GetWorld().CreateObject("smoke").AddComponent<Recorder>(); };
    world->Step(0.1);
    TakeHookLog();

    world->Scenes().LoadScene("closet");
    world->Step(0.1);
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(),
                ElementsAre("leaver.Update", "leaver.LateUpdate", "leaver.OnDisable", "leaver.OnDestroy", "smoke.Awake",
                            "smoke.OnEnable", "smoke.OnDisable", "smoke.OnDestroy", "closet0.Awake", "closet0.OnEnable",
                            "closet0child.Awake", "closet0child.OnEnable", "closet0.Start", "closet0child.Start"));
    EXPECT_EQ(world->Find("smoke"), nullptr);
}

// Ending one object creates another, so shutdown cannot stop after a single pass over the objects
// it began with. The live count of 0 confirms that nothing is left.
TEST_F(SceneTest, ShutdownAlsoEndsObjectsSpawnedByEndingOnes) {
    Recorder& leaver = world->CreateObject("leaver").AddComponent<Recorder>();
    leaver.onDestroy = [](Recorder& self) { self.GetWorld().CreateObject("smoke").AddComponent<LifeRecorder>(); };
    TakeHookLog();

    world->Shutdown();
    EXPECT_THAT(TakeHookLog(), ElementsAre("leaver.OnDisable", "leaver.OnDestroy", "smoke.Awake", "smoke.OnEnable",
                                           "smoke.OnDisable", "smoke.OnDestroy"));
    EXPECT_EQ(world->Registry().LiveCount(), 0U);
}

// The earlier request is replaced before the frame ends, so "stage" is not merely hidden: the
// source is never asked to build it.
TEST_F(SceneTest, LastRequestInAFrameWins) {
    world->Scenes().LoadScene("stage");
    world->Scenes().LoadScene("closet");
    world->Step(0.1);
    EXPECT_THAT(source.requested, ElementsAre("closet"));
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "closet");
}

// Without a source the request ends in one logged error, and the current objects stay.
TEST_F(SceneTest, WithoutASourceNothingChanges) {
    ErrorCapture capture;
    world->Scenes().SetSource(nullptr);
    world->CreateObject("kept");
    world->Scenes().LoadScene("closet");
    world->Step(0.1);
    EXPECT_NE(world->Find("kept"), nullptr);
    EXPECT_EQ(capture.errors.size(), 1U);
}

class BackgroundSceneTest : public SceneTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it connects the source that is then switched to
        // background builds.
        SceneTest::SetUp();
        source.inBackground = true;
        world->Scenes().SetBackgroundLoads(true);
        world->Scenes().AddPreparer(preparer);
        world->CreateObject("old").AddComponent<Recorder>();
        // Gets the Start hook of the old object out of the way, so the tests see just its frame
        // hooks and its end.
        world->Step(0.1);
        TakeHookLog();
    }
    void TearDown() override {
        // The preparer belongs to this derived fixture and is destroyed before the world in the
        // base. It has to be taken out first, or the world would keep a reference to a dead
        // object.
        world->Scenes().RemovePreparer(preparer);
        SceneTest::TearDown();
    }

    HoldingPreparer preparer;
};

// A background load passes through stages: building, preparing, then the switch. The old scene
// keeps updating throughout, and the new one must appear whole in a single frame, with both roots
// and their children.
TEST_F(BackgroundSceneTest, TheOldSceneRunsUntilTheNewOneIsBuiltAndReadyThenSwitchesWhole) {
    world->Scenes().LoadScene("stage");
    for (int frame = 0; frame < 3; ++frame) {
        world->Step(0.1);
    }
    EXPECT_THAT(TakeHookLog(),
                ElementsAre("old.Update", "old.LateUpdate", "old.Update", "old.LateUpdate", "old.Update", "old.LateUpdate"));
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "");
    EXPECT_TRUE(world->Scenes().HasPendingLoad());
    EXPECT_EQ(preparer.asked, 0) << "nothing to prepare before it is built";

    source.finished = true;
    world->Step(0.1);  // built
    world->Step(0.1);  // served
    world->Step(0.1);  // the preparer holds it
    // The flag was set before these three steps, and the preparer is first asked in the third.
    EXPECT_EQ(preparer.asked, 1);
    EXPECT_THAT(preparer.rootNames, ElementsAre("stage0", "stage1"));
    EXPECT_EQ(world->Find("stage0"), nullptr) << "built, but outside the world";
    TakeHookLog();

    preparer.ready = true;
    // One step is enough once the preparer agrees: it is asked again and the switch follows at the
    // end of that same frame.
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("old.Update", "old.LateUpdate", "old.OnDisable", "old.OnDestroy", "stage0.Awake",
                                           "stage0.OnEnable", "stage0child.Awake", "stage0child.OnEnable", "stage1.Awake",
                                           "stage1.OnEnable", "stage1child.Awake", "stage1child.OnEnable"));
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "stage");
    EXPECT_FALSE(world->Scenes().HasPendingLoad());
    EXPECT_EQ(preparer.ended, 1);
    EXPECT_THAT(source.begun, ElementsAre("stage"));
    // The build object is released after its scene went in, so a normal load counts one as well.
    EXPECT_EQ(source.buildsDropped, 1);
}

// A repeated request for the scene under way must not restart its build, so begun keeps one entry
// and nothing is dropped. A request for "closet" drops the "stage" build and starts its own.
TEST_F(BackgroundSceneTest, AskingAgainForTheSceneUnderWayKeepsItAndAnotherSceneReplacesIt) {
    world->Scenes().LoadScene("stage");
    world->Step(0.1);
    world->Scenes().LoadScene("stage");
    world->Step(0.1);
    EXPECT_THAT(source.begun, ElementsAre("stage"));
    EXPECT_EQ(source.buildsDropped, 0);

    world->Scenes().LoadScene("closet");
    world->Step(0.1);
    EXPECT_THAT(source.begun, ElementsAre("stage", "closet"));
    EXPECT_EQ(source.buildsDropped, 1);

    source.finished = true;
    preparer.ready = true;
    // Both flags are set already, so three steps suffice for the build, the preparation and the
    // switch.
    for (int frame = 0; frame < 3; ++frame) {
        world->Step(0.1);
    }
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "closet");
    EXPECT_THAT(source.requested, ElementsAre("closet")) << "the dropped build never built";

    // Once shown, asking for it again loads it again.
    world->Scenes().LoadScene("closet");
    world->Step(0.1);
    EXPECT_THAT(source.begun, ElementsAre("stage", "closet", "closet"));
}

// The build finishes but has no roots to give. The preparer must never be asked about it, the old
// scene stays, and the request is cleared so that it is not tried again.
TEST_F(BackgroundSceneTest, AFailedBuildKeepsTheOldSceneWithOneError) {
    ErrorCapture capture;
    source.finished = true;
    world->Scenes().LoadScene("attic");
    world->Step(0.1);
    world->Step(0.1);
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "");
    EXPECT_NE(world->Find("old"), nullptr);
    EXPECT_FALSE(world->Scenes().HasPendingLoad());
    EXPECT_EQ(preparer.asked, 0);
    ASSERT_EQ(capture.errors.size(), 1U);
    EXPECT_NE(capture.errors[0].find("'attic' could not be loaded"), std::string::npos) << capture.errors[0];
}

// Covers two ways of cutting a background load short, both while the preparer is holding the
// finished scene. The ready flag stays false throughout, so "stage" can never go in by itself.
TEST_F(BackgroundSceneTest, ALoadAtOnceOrShutdownDropsTheBuildUnderWay) {
    world->Scenes().LoadScene("stage");
    world->Step(0.1);
    source.finished = true;
    world->Step(0.1);
    world->Step(0.1);
    world->Step(0.1);  // being prepared
    // Takes effect inside the call, so the new name is checked before any further step.
    EXPECT_TRUE(world->Scenes().LoadSceneNow("closet"));
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "closet");
    // The preparation of "stage" has to be closed even though it never became ready.
    EXPECT_EQ(preparer.ended, 1);
    // One more step shows that the dropped scene does not arrive late.
    world->Step(0.1);
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "closet");

    world->Scenes().LoadScene("stage");
    for (int frame = 0; frame < 3; ++frame) {
        world->Step(0.1);  // built and held, outside the world
    }
    ASSERT_EQ(world->Scenes().ActiveSceneName(), "closet");
    TakeHookLog();
    world->Shutdown();
    // The held "stage" objects never woke, so they must log no OnDisable or OnDestroy. The live
    // count below still has to reach 0 with them included.
    EXPECT_THAT(TakeHookLog(),
                ElementsAre("closet0.OnDisable", "closet0.OnDestroy", "closet0child.OnDisable", "closet0child.OnDestroy"));
    EXPECT_FALSE(world->Scenes().HasPendingLoad());
    EXPECT_EQ(world->Registry().LiveCount(), 0U);
}

// Preloading goes through building and preparing but stops short of the switch and does not count
// as a pending load. The later request finds the scene ready, so one step is enough, and begun
// shows that the same build was used.
TEST_F(BackgroundSceneTest, APreloadedSceneWaitsReadyAndGoesInAtTheEndOfTheFrameThatAsksForIt) {
    world->Scenes().Preload("stage");
    source.finished = true;
    preparer.ready = true;
    for (int frame = 0; frame < 5; ++frame) {
        world->Step(0.1);
    }
    EXPECT_FALSE(world->Scenes().HasPendingLoad()) << "nobody asked for it yet";
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "");
    // Asks for at least one call, leaving open how often a scene that is waiting ready is offered
    // to the preparer.
    EXPECT_GE(preparer.asked, 1);
    TakeHookLog();

    world->Scenes().LoadScene("stage");
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("old.Update", "old.LateUpdate", "old.OnDisable", "old.OnDestroy", "stage0.Awake",
                                           "stage0.OnEnable", "stage0child.Awake", "stage0child.OnEnable", "stage1.Awake",
                                           "stage1.OnEnable", "stage1child.Awake", "stage1child.OnEnable"));
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "stage");
    EXPECT_THAT(source.begun, ElementsAre("stage"));
}

// A failed preload stays silent until the scene is really requested. The failure is remembered, so
// the request reports one error without asking the source a second time.
TEST_F(BackgroundSceneTest, AFailedPreloadIsReportedOnceWhenAskedFor) {
    ErrorCapture capture;
    source.finished = true;
    world->Scenes().Preload("attic");
    world->Step(0.1);
    world->Step(0.1);
    EXPECT_TRUE(capture.errors.empty());
    world->Scenes().LoadScene("attic");
    world->Step(0.1);
    EXPECT_EQ(capture.errors.size(), 1U);
    EXPECT_THAT(source.requested, ElementsAre("attic")) << "not built again";
    EXPECT_FALSE(world->Scenes().HasPendingLoad());
    EXPECT_NE(world->Find("old"), nullptr);
}

// Two ways back to loading within one step: the setting is off, or the source returns no build
// object. With the setting off, Preload starts nothing either, which is why begun is still empty
// at the end.
TEST_F(BackgroundSceneTest, WithBackgroundLoadsOffOrASourceThatCannotTheLoadIsImmediate) {
    world->Scenes().SetBackgroundLoads(false);
    world->Scenes().Preload("stage");
    world->Step(0.1);
    world->Scenes().LoadScene("closet");
    world->Step(0.1);
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "closet");

    world->Scenes().SetBackgroundLoads(true);
    source.inBackground = false;
    world->Scenes().LoadScene("stage");
    world->Step(0.1);
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "stage");
    EXPECT_THAT(source.begun, IsEmpty());
}

}  // namespace
