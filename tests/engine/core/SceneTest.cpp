#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    std::optional<std::vector<std::unique_ptr<SceneObject>>> BuildScene(World& world, const std::string& name) override {
        requested.push_back(name);
        auto found = rootCounts.find(name);
        if (found == rootCounts.end()) {
            return std::nullopt;
        }
        std::vector<std::unique_ptr<SceneObject>> roots;
        for (int i = 0; i < found->second; ++i) {
            auto root = world.CreateDetached(name + std::to_string(i));
            root->AddComponent<LifeRecorder>();
            world.AddChild(world.CreateDetached(name + std::to_string(i) + "child"), *root).AddComponent<LifeRecorder>();
            roots.push_back(std::move(root));
        }
        return roots;
    }

    std::map<std::string, int> rootCounts{{"closet", 1}, {"stage", 2}};
    std::vector<std::string> requested;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        HookLog().clear();
        world->Scenes().SetSource(&source);
    }
    void TearDown() override { HookLog().clear(); }

    FakeSceneSource source;
    std::unique_ptr<World> world = World::CreateManual();
};

TEST_F(SceneTest, LoadAppliesAtTheEndOfTheFrameAndReplacesTheOldScene) {
    Recorder& loader = world->CreateObject("old").AddComponent<Recorder>();
    world->Step(0.1);
    TakeHookLog();

    loader.onUpdate = [](Recorder& self) {
        self.GetWorld().Scenes().LoadScene("stage");
        self.onUpdate = nullptr;
    };
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("old.Update", "old.LateUpdate", "old.OnDisable", "old.OnDestroy",
                                           "stage0.Awake", "stage0.OnEnable", "stage0child.Awake",
                                           "stage0child.OnEnable", "stage1.Awake", "stage1.OnEnable",
                                           "stage1child.Awake", "stage1child.OnEnable"));
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "stage");
    ASSERT_EQ(world->ActiveScene().Roots().size(), 2U);
    EXPECT_EQ(world->Find("old"), nullptr);
    EXPECT_EQ(world->Find("stage1child")->GetScene(), &world->ActiveScene());
    EXPECT_FALSE(world->Scenes().HasPendingLoad());

    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("stage0.Start", "stage0child.Start", "stage1.Start", "stage1child.Start"));
}

TEST_F(SceneTest, SurvivorsKeepRunningAcrossSceneChanges) {
    SceneObject& survivor = world->CreateObject("survivor");
    Recorder& recorder = world->CreateObject("survivorChild", &survivor).AddComponent<Recorder>();
    world->DontDestroyOnLoad(*survivor.FindChild("survivorChild"));  // the whole root survives
    world->CreateObject("doomed").AddComponent<LifeRecorder>();
    Ref<Recorder> survivorRef = recorder;
    world->Step(0.1);
    TakeHookLog();

    world->Scenes().LoadScene("closet");
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("survivorChild.Update", "survivorChild.LateUpdate", "doomed.OnDisable",
                                           "doomed.OnDestroy", "closet0.Awake", "closet0.OnEnable",
                                           "closet0child.Awake", "closet0child.OnEnable"));
    EXPECT_TRUE(survivorRef);
    EXPECT_EQ(survivor.GetScene(), &world->PersistentScene());
    EXPECT_EQ(world->Find("survivorChild"), &recorder.GetSceneObject());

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
    world->Step(0.1);
    TakeHookLog();

    world->Scenes().LoadScene("attic");
    world->Step(0.1);
    EXPECT_THAT(source.requested, ElementsAre("closet", "attic"));
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "closet");
    EXPECT_NE(world->Find("closet0"), nullptr);
    EXPECT_THAT(TakeHookLog(), IsEmpty());
    EXPECT_EQ(capture.errors.size(), 1U);
    EXPECT_FALSE(world->Scenes().HasPendingLoad());
}

TEST_F(SceneTest, ObjectsSpawnedWhileTheOldSceneEndsGoWithIt) {
    // Leaving a puff of smoke behind is common in OnDestroy; during a scene change it must not outlive the scene.
    Recorder& leaver = world->CreateObject("leaver").AddComponent<Recorder>();
    leaver.onDestroy = [](Recorder& self) { self.GetWorld().CreateObject("smoke").AddComponent<Recorder>(); };
    world->Step(0.1);
    TakeHookLog();

    world->Scenes().LoadScene("closet");
    world->Step(0.1);
    world->Step(0.1);
    EXPECT_THAT(TakeHookLog(), ElementsAre("leaver.Update", "leaver.LateUpdate", "leaver.OnDisable", "leaver.OnDestroy",
                                           "smoke.Awake", "smoke.OnEnable", "smoke.OnDisable", "smoke.OnDestroy",
                                           "closet0.Awake", "closet0.OnEnable", "closet0child.Awake",
                                           "closet0child.OnEnable", "closet0.Start", "closet0child.Start"));
    EXPECT_EQ(world->Find("smoke"), nullptr);
}

TEST_F(SceneTest, ShutdownAlsoEndsObjectsSpawnedByEndingOnes) {
    Recorder& leaver = world->CreateObject("leaver").AddComponent<Recorder>();
    leaver.onDestroy = [](Recorder& self) { self.GetWorld().CreateObject("smoke").AddComponent<LifeRecorder>(); };
    TakeHookLog();

    world->Shutdown();
    EXPECT_THAT(TakeHookLog(), ElementsAre("leaver.OnDisable", "leaver.OnDestroy", "smoke.Awake", "smoke.OnEnable",
                                           "smoke.OnDisable", "smoke.OnDestroy"));
    EXPECT_EQ(world->Registry().LiveCount(), 0U);
}

TEST_F(SceneTest, LastRequestInAFrameWins) {
    world->Scenes().LoadScene("stage");
    world->Scenes().LoadScene("closet");
    world->Step(0.1);
    EXPECT_THAT(source.requested, ElementsAre("closet"));
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "closet");
}

TEST_F(SceneTest, WithoutASourceNothingChanges) {
    ErrorCapture capture;
    world->Scenes().SetSource(nullptr);
    world->CreateObject("kept");
    world->Scenes().LoadScene("closet");
    world->Step(0.1);
    EXPECT_NE(world->Find("kept"), nullptr);
    EXPECT_EQ(capture.errors.size(), 1U);
}

}  // namespace
