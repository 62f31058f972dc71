/*
 * Runs an Animator inside a hand-stepped World and checks the scale, rotation, position and colour
 * it writes after known amounts of time. Most tests write JSON clips and controllers to a
 * temporary folder, let the Animator load them through Resources as its object wakes, then call
 * Step and compare with values worked out by hand. Files must therefore be written before the
 * object is activated. Colour results are read from a component that implements IColorTarget, and
 * load failures from captured log lines.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/engine/anim/AnimationFileReader.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/core/IInstanceResolver.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/IColorTarget.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/ui/Image.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

class FakeTint final : public Component, public IColorTarget {
    COMPONENT(FakeTint, Component)

public:
    Color GetColor() const override { return color; }
    void SetColor(const Color& value) override { color = value; }
    // The channels differ from one another, so a curve that writes to the wrong one shows up in
    // the checks.
    Color color{0.2f, 0.4f, 0.6f, 1.0f};
};

class ResourcesResolver final : public IInstanceResolver {
public:
    explicit ResourcesResolver(Resources& resources) : _resources(resources) {}
    // Types other than Resources get nullptr rather than an exception. The result is an untyped
    // pointer, so it has to be the address of exactly the type asked for.
    void* ResolveRaw(std::type_index type, const std::type_info&) override {
        return type == std::type_index(typeid(Resources)) ? &_resources : nullptr;
    }

private:
    Resources& _resources;
};

// No entry state is named here; the tests expect the first one listed, Idle, to be it. The two
// transitions mirror each other, so one bool moves the animator both ways.
const char* ZOOM_CONTROLLER = R"({
  "parameters": {"camSize": false},
  "states": [{"name": "Idle", "clip": "Anim/Idle"}, {"name": "Zoom", "clip": "Anim/Zoom"}],
  "transitions": [{"from": "Idle", "to": "Zoom", "parameter": "camSize", "value": true},
                  {"from": "Zoom", "to": "Idle", "parameter": "camSize", "value": false}]
})";

// A single key at time 0 in a clip of no length: its job is to put the scale back to 1 when Zoom
// is left. It gives two scale components where the zoom clip gives three, and both forms must
// load.
const char* IDLE_CLIP = R"({"duration": 0, "curves": [{"property": "scale", "keys": [{"time": 0, "value": [1, 1]}]}]})";

// One second from scale 1 to 3 on the object; the child "Star" fades out in the first half.
const char* ZOOM_CLIP = R"({"duration": 1, "loop": false, "curves": [
  {"property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 3, 1]}]},
  {"path": "Star", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}]}]})";

// Member order matters: resources needs the folder's path and resolver needs resources, so they
// are built in that order. The world is declared after them and so is destroyed before them, while
// what its components were given still exists. star and tint point at things the world owns.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() { world->SetInstanceResolver(&resolver); }

    void Write(const std::string& path, const std::string& text) {
        // Adds the extension, so tests use the same extensionless names that controllers and clips
        // use, such as "Anim/Zoom".
        std::filesystem::path file = folder.Path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be read straight afterwards.
        std::ofstream(file) << text;
    }

    // Builds "Cam" with a tinted child "Star", the name the zoom clip's alpha curve looks for.
    // Each call makes a new pair and overwrites star and tint, so those refer to the latest one.
    // The world owns the returned Animator.
    Animator& MakeAnimated(const std::string& controller) {
        SceneObject& object = world->CreateObject("Cam");
        star = &world->CreateObject("Star", &object);
        tint = &star->AddComponent<FakeTint>();
        object.SetActive(false);  // set the field before Awake loads it
        auto& animator = object.AddComponent<Animator>();
        animator.controllerPath = controller;
        object.SetActive(true);
        return animator;
    }

    float ScaleX(const Animator& animator) const { return animator.GetTransform().LocalScale().x; }

    TempDir folder;
    Resources resources{folder.Path()};
    ResourcesResolver resolver{resources};
    std::unique_ptr<World> world = World::CreateManual();
    SceneObject* star = nullptr;
    FakeTint* tint = nullptr;
};

TEST_F(AnimatorTest, BoolParameterDrivesStatesAndOneShotClipHoldsItsEnd) {
    Write("Anim/Zoom", ZOOM_CLIP);
    Write("Anim/Idle", IDLE_CLIP);
    Write("Anim/Cam", ZOOM_CONTROLLER);
    Animator& animator = MakeAnimated("Anim/Cam");
    world->Step(0.1);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_FALSE(animator.GetBool("camSize"));

    // The bool reads back at once, while the state is checked after the next Step.
    animator.SetBool("camSize", true);
    EXPECT_TRUE(animator.GetBool("camSize"));
    world->Step(0.25);
    EXPECT_EQ(animator.CurrentStateName(), "Zoom");
    // The whole 0.25 s counts towards Zoom, although the transition happens in this same step: 1 +
    // 2 * 0.25 = 1.5. The star's fade takes 0.5 s, so it is halfway, at 0.5.
    EXPECT_NEAR(ScaleX(animator), 1.5f, 1e-4f);
    EXPECT_NEAR(tint->color.a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(tint->color.r, 0.2f);  // alpha leaves the other channels alone

    // Two more seconds bring the clip to 2.25 s, well past its 1 s duration. Without looping it
    // must stay on its last keys instead of wrapping to 0.25 s, where the scale would be 1.5
    // again.
    for (int i = 0; i < 8; ++i) {
        world->Step(0.25);
    }
    EXPECT_NEAR(ScaleX(animator), 3.0f, 1e-4f);
    EXPECT_NEAR(tint->color.a, 0.0f, 1e-4f);

    animator.SetBool("camSize", false);
    world->Step(0.1);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    // The scale is back at 1 because the idle clip has a scale curve of its own.
    EXPECT_FLOAT_EQ(ScaleX(animator), 1.0f);
}

TEST_F(AnimatorTest, LoopingClipWrapsAndEasedKeysBend) {
    auto reader = AnimationFileReader::ParseClip(R"({"duration": 2, "loop": true, "curves": [
      {"property": "rotation", "keys": [{"time": 0, "value": 0, "interpolation": "easeIn"}, {"time": 2, "value": 100}]},
      {"property": "color", "keys": [{"time": 0, "value": [1, 0, 0]}, {"time": 2, "value": [0, 0, 1, 0]}]}]})",
                                                 "inline");
    // Stops the test on a parse failure, since the clip is dereferenced below.
    ASSERT_TRUE(reader.clip) << reader.error;
    auto controller = std::make_shared<AnimatorController>();
    controller->states.push_back({"Spin", std::make_shared<const AnimationClip>(*reader.clip)});
    // The controller is assembled in code and handed over directly, so no file is read and the
    // entry state is named explicitly.
    controller->entryState = "Spin";
    SceneObject& object = world->CreateObject("Spinner");
    auto& spinnerTint = object.AddComponent<FakeTint>();
    auto& animator = object.AddComponent<Animator>();
    animator.SetController(controller);

    world->Step(1.0);
    EXPECT_NEAR(animator.GetTransform().LocalRotation(), 25.0f, 1e-3f);  // (1/2)^2 of the way
    EXPECT_NEAR(spinnerTint.color.r, 0.5f, 1e-4f);
    // The first colour key has three components and its alpha counts as 1, so halfway to the last
    // key's 0 it is 0.5.
    EXPECT_NEAR(spinnerTint.color.a, 0.5f, 1e-4f);
    world->Step(1.5);  // 2.5 s wraps to 0.5 s
    // At 0.5 s of 2 s the fraction is 0.25, and easing in squares it: 0.0625 * 100 = 6.25.
    EXPECT_NEAR(animator.GetTransform().LocalRotation(), 6.25f, 1e-3f);
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTimeIsStopped) {
    Write("Anim/Zoom", ZOOM_CLIP);
    Write("Anim/Solo", R"({"states": [{"name": "Zoom", "clip": "Anim/Zoom"}]})");
    Animator& scaled = MakeAnimated("Anim/Solo");
    world->GetTime().SetTimeScale(0.0f);
    world->Step(0.5);
    EXPECT_FLOAT_EQ(ScaleX(scaled), 1.0f);
    scaled.useUnscaledTime = true;
    world->Step(0.5);
    // Only the second half second counts: 1 + 2 * 0.5 = 2. Had the stopped step been added in
    // afterwards, the clip would be at its end with a scale of 3.
    EXPECT_NEAR(ScaleX(scaled), 2.0f, 1e-4f);
}

// Each case breaks one rule of the clip or controller format and gives a piece of the message that
// must name the place. A null controller means the fault is in the clip, and a minimal one-state
// controller is used to load it. The rules covered include known property names, component counts,
// ascending key times, a duration that is not negative, declared target states and clip paths that
// do not climb out of the folder.
TEST_F(AnimatorTest, BadFilesLogOneErrorNamingFileAndKeyAndAnimatorDoesNothing) {
    struct Case {
        const char* clip;
        const char* controller;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"duration": 1, "curves": [{"property": "wobble", "keys": [{"time": 0, "value": 1}]}]})", nullptr,
         "'Anim/Bad' is bad at curves[0].property"},
        {R"({"duration": 1, "curves": [{"property": "scale", "keys": [{"time": 0, "value": [1]}]}]})", nullptr,
         "curves[0].keys[0].value"},
        {R"({"duration": 1, "curves": [{"property": "alpha", "keys": [{"time": 0.5, "value": 1}, {"time": 0.2, "value": 0}]}]})",
         nullptr, "curves[0].keys[1].time"},
        {R"({"duration": -1})", nullptr, "at duration"},
        {R"({"duration": 1, "loop": "yes"})", nullptr, "at loop"},
        {R"({"duration": 1,)", nullptr, "Animation clip 'Anim/Bad'"},
        {IDLE_CLIP, R"({"states": [{"name": "A", "clip": "Anim/Bad"}], "transitions": [{"to": "B", "parameter": "p"}]})",
         "'Anim/Ctl' is bad at transitions[0].to"},
        {IDLE_CLIP, R"({"parameters": {"p": 1}, "states": [{"name": "A"}]})", "at parameters.p"},
        {IDLE_CLIP, R"({"states": [{"name": "A", "clip": "../escape"}]})", "at states[0].clip"},
        {IDLE_CLIP, R"({"states": [{"name": "A", "clip": "Anim/Missing"}]})", "'Anim/Missing'"},
        {IDLE_CLIP, R"([1, 2])", "'Anim/Ctl' is bad at (top level)"},
    };
    for (const Case& c : cases) {
        // The same two names are overwritten for each case, which works because a new Animator
        // reads the files afresh.
        Write("Anim/Bad", c.clip);
        Write("Anim/Ctl", c.controller != nullptr ? c.controller : R"({"states": [{"name": "A", "clip": "Anim/Bad"}]})");
        // Made anew in each round, so the count below covers this case alone.
        LogCapture log;
        Animator& animator = MakeAnimated("Anim/Ctl");
        world->Step(0.5);
        // Has to be an ASSERT, as the next line indexes the first error.
        ASSERT_EQ(log.Errors().size(), 1u) << c.clip;
        EXPECT_NE(log.Errors()[0].find(c.expected), std::string::npos) << log.Errors()[0];
        // One bad clip rejects the whole controller, so the step leaves the scale at 1.
        EXPECT_EQ(animator.Controller(), nullptr);
        EXPECT_FLOAT_EQ(ScaleX(animator), 1.0f);
        world->Destroy(animator.GetSceneObject());
    }
}

TEST_F(AnimatorTest, ColourCurvesReachInterfaceImagesAndWorldSprites) {
    Write("Anim/Fade", R"({"duration": 1, "curves": [
      {"path": "Picture", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
      {"path": "Sprite", "property": "color", "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 1, "value": [1, 0, 0, 0.5]}]}]})");
    Write("Anim/Solo", R"({"states": [{"name": "Fade", "clip": "Anim/Fade"}]})");
    LogCapture log;
    SceneObject& object = world->CreateObject("Dialog");
    Image& image = world->CreateObject("Picture", &object).AddComponent<Image>();
    image.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    SpriteRenderer& sprite = world->CreateObject("Sprite", &object).AddComponent<SpriteRenderer>();
    // The children already exist when the Animator wakes, and the path is set while the object is
    // inactive, since waking is what loads it.
    object.SetActive(false);
    auto& animator = object.AddComponent<Animator>();
    animator.controllerPath = "Anim/Solo";
    object.SetActive(true);
    world->Step(0.5);
    EXPECT_NEAR(image.GetColor().a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(image.GetColor().g, 0.4f);  // alpha leaves the colour alone
    EXPECT_NEAR(sprite.GetColor().g, 0.5f, 1e-4f);
    // Halfway from 1 to 0.5 is 0.75, while green goes from 1 to 0 and reads 0.5.
    EXPECT_NEAR(sprite.GetColor().a, 0.75f, 1e-4f);
    EXPECT_FALSE(log.Contains("has nothing to colour"));
}

TEST_F(AnimatorTest, MissingControllerFileIsOneError) {
    LogCapture log;
    Animator& animator = MakeAnimated("Anim/Nothing");
    // Setting a bool and stepping without a controller must not add a second error to the one from
    // loading.
    animator.SetBool("camSize", true);
    world->Step(0.1);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("'Anim/Nothing'"), std::string::npos);
}

// The alpha curve names a child that does not exist. It must be skipped without an error and
// without holding up the position curve beside it.
TEST_F(AnimatorTest, UnknownParameterWarnsOnceAndMissingChildIsSkipped) {
    Write("Anim/Zoom", R"({"duration": 1, "curves": [{"path": "Nobody", "property": "alpha", "keys": [{"time": 0, "value": 0}]},
      {"property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [4, 2]}]}]})");
    Write("Anim/Solo", R"({"states": [{"name": "Zoom", "clip": "Anim/Zoom"}]})");
    LogCapture log;
    Animator& animator = MakeAnimated("Anim/Solo");
    // Set twice to show that the repeat is not logged again; an unknown bool goes on reading as
    // false.
    animator.SetBool("ghost", true);
    animator.SetBool("ghost", true);
    EXPECT_FALSE(animator.GetBool("ghost"));
    world->Step(0.5);
    world->Step(0.25);
    // After 0.5 + 0.25 s of a 1 s clip, x is 0.75 * 4 = 3.
    EXPECT_NEAR(animator.GetTransform().LocalPosition().x, 3.0f, 1e-4f);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(log.Count("Animator on 'Cam': controller 'Anim/Solo' has no parameter 'ghost'"), 1u);
}

}  // namespace
