/*
 * Tests how a touch or mouse press becomes down, up, tap, drag and cancel events. The fixture
 * records the events in order with their positions; a test queues input, runs a frame and compares
 * the record. How far the pointer has moved, measured against the tap tolerance, separates a tap
 * from a drag, and a press over the interface is kept from the listeners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dressup/TouchScreen.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// A root canvas at scale 2, two event systems (one inactive), a touch screen listening to it all,
// and an interface button at (300, 300)..(400, 400).
class TouchScreenFixture : public ui_test::UiFixture {
protected:
    TouchScreenFixture() {
        // Scale 2 turns the button's box of 50 units centred on 175 into 100 pixels centred on
        // 350, hence 300 to 400.
        canvas->SetScaleFactor(2.0f);
        canvas->UpdateRootRect();
        // Both event systems have to exist before the touch screen, whose creation step sets their
        // drag thresholds.
        eventSystem = &world->CreateObject("EventSystem").AddComponent<EventSystem>();
        SceneObject& idle = world->CreateObject("IdleEventSystem");
        idle.SetActive(false);
        idleEventSystem = &idle.AddComponent<EventSystem>();
        Box("Button", *canvasObject, {175.0f, 175.0f}, {50.0f, 50.0f}).GetSceneObject().AddComponent<Image>();

        SceneObject& cameraObject = world->CreateObject("Camera");
        cameraObject.SetActive(false);  // the canvas must be linked before the creation step
        touch = &cameraObject.AddComponent<TouchScreen>();
        touch->rootUICanvas = canvas;
        cameraObject.SetActive(true);
        Listen();
    }
    // Runs before the members go, so the recorders still exist while the world shuts down.
    ~TouchScreenFixture() override { world->Shutdown(); }

    void Listen() {
        touch->OnTouchDownEvent.Subscribe([this](Vector3 p) { Record("down", p); });
        touch->OnTouchUpEvent.Subscribe([this](Vector3 p) { Record("up", p); });
        touch->OnTapEvent.Subscribe([this](Vector3 p) { Record("tap", p); });
        touch->OnCanceledTapEvent.Subscribe([this]() { Record("cancel", {}); });
        touch->OnDragEvent.Subscribe([this](Vector3 delta, Vector3 p) {
            Record("drag", p);
            dragDeltas.push_back(delta.x);
        });
    }
    // Names and positions match by index until a test clears only the names, so checks after that
    // use the last position.
    void Record(const std::string& name, Vector3 p) {
        events.push_back(name);
        positions.push_back(p);
    }
    void Finger(TouchPhase phase, float x, float y, int fingerId = 0) { input.AddTouch(Touch{fingerId, {x, y}, {}, phase}); }
    void Frame() {
        // The step has to come first: BeginFrame makes way for the next frame's input, and the
        // touches queued for this one must be seen before that.
        world->Step(0.016);
        input.BeginFrame();
    }
    void TouchFrame(TouchPhase phase, float x, float y) {
        Finger(phase, x, y);
        Frame();
    }
    void MouseFrame(bool press, bool release, float x, float y) {
        input.SetMousePosition({x, y});
        if (press) {
            input.PressMouseButton(0);
        }
        if (release) {
            input.ReleaseMouseButton(0);
        }
        Frame();
    }

    EventSystem* eventSystem = nullptr;
    EventSystem* idleEventSystem = nullptr;
    TouchScreen* touch = nullptr;
    std::vector<std::string> events;
    std::vector<Vector3> positions;
    std::vector<float> dragDeltas;
};

using Events = std::vector<std::string>;

// Nothing has been stepped yet, so the creation step alone sets both thresholds, the one on the
// inactive object included.
TEST_F(TouchScreenFixture, ToleranceScalesWithTheCanvasAndSetsEveryDragThreshold) {
    EXPECT_EQ(touch->tapTolerancePixels, 20.0f);
    EXPECT_EQ(eventSystem->DragThreshold(), 20);
    EXPECT_EQ(idleEventSystem->DragThreshold(), 20);
}

TEST_F(TouchScreenFixture, MovesWithinTheToleranceStayATapAndBeyondItBecomeADrag) {
    struct Case {
        float moveBy;
        Events expected;
    };
    const Case cases[] = {
        {19.0f, {"down", "up", "tap"}},
        {20.0f, {"down", "up", "tap"}},  // exactly the tolerance is still a tap
        {21.0f, {"down", "drag", "up", "drag"}},
    };
    for (const Case& c : cases) {
        events.clear();
        TouchFrame(TouchPhase::Began, 50.0f, 50.0f);
        // A move of 21 pixels passes the tolerance of 20 and raises a drag at once; the release
        // then gives up and a closing drag instead of a tap.
        TouchFrame(TouchPhase::Moved, 50.0f + c.moveBy, 50.0f);
        TouchFrame(TouchPhase::Ended, 50.0f + c.moveBy, 50.0f);
        EXPECT_EQ(events, c.expected) << c.moveBy;
        EXPECT_FALSE(touch->bIsDragging);
    }
    EXPECT_EQ(positions.back().z, 0.0f);
}

TEST_F(TouchScreenFixture, ReleaseOverTheInterfaceRaisesNoUpOrTapButFinishesADrag) {
    TouchFrame(TouchPhase::Began, 350.0f, 350.0f);
    TouchFrame(TouchPhase::Ended, 350.0f, 350.0f);
    EXPECT_TRUE(events.empty());

    TouchFrame(TouchPhase::Began, 50.0f, 50.0f);
    TouchFrame(TouchPhase::Moved, 200.0f, 200.0f);
    // The release lies over the button, so up is dropped, yet the closing drag still comes with
    // the last stretch: 350 - 200 = 150.
    TouchFrame(TouchPhase::Ended, 350.0f, 350.0f);
    EXPECT_EQ(events, (Events{"down", "drag", "drag"}));
    EXPECT_EQ(dragDeltas.back(), 150.0f);
}

TEST_F(TouchScreenFixture, OnlyTheFirstFingerIsFollowed) {
    Finger(TouchPhase::Began, 50.0f, 50.0f, 0);
    Finger(TouchPhase::Began, 200.0f, 200.0f, 1);
    Frame();
    Finger(TouchPhase::Stationary, 50.0f, 50.0f, 0);
    // Finger 1 moves 100 pixels, far beyond the tolerance, but finger 0 is the one followed and
    // its press still ends as a tap.
    Finger(TouchPhase::Moved, 100.0f, 200.0f, 1);
    Frame();
    Finger(TouchPhase::Ended, 50.0f, 50.0f, 0);
    Finger(TouchPhase::Moved, 10.0f, 200.0f, 1);
    Frame();
    EXPECT_EQ(events, (Events{"down", "up", "tap"}));
    EXPECT_EQ(positions[0].x, 50.0f);
}

TEST_F(TouchScreenFixture, ACancelledTouchClearsTheDragAndReportsIt) {
    TouchFrame(TouchPhase::Began, 50.0f, 50.0f);
    TouchFrame(TouchPhase::Moved, 100.0f, 50.0f);
    ASSERT_TRUE(touch->bIsDragging);
    // Cancelling ends the drag without an up or a closing drag; the cancel event is the only
    // notice.
    TouchFrame(TouchPhase::Canceled, 100.0f, 50.0f);
    EXPECT_FALSE(touch->bIsDragging);
    EXPECT_EQ(events, (Events{"down", "drag", "cancel"}));

    events.clear();
    TouchFrame(TouchPhase::Began, 350.0f, 350.0f);
    TouchFrame(TouchPhase::Canceled, 350.0f, 350.0f);  // over the button: nothing
    EXPECT_TRUE(events.empty());
}

TEST_F(TouchScreenFixture, AMouseHeldStillIsATap) {
    MouseFrame(true, false, 50.0f, 50.0f);
    // About 11 pixels from the press, within 20, so it is still a tap; the tap reports where the
    // button was released.
    MouseFrame(false, false, 60.0f, 55.0f);
    MouseFrame(false, false, 55.0f, 50.0f);
    MouseFrame(false, true, 55.0f, 50.0f);
    EXPECT_EQ(events, (Events{"down", "up", "tap"}));
    EXPECT_EQ(positions.back().x, 55.0f);
}

TEST_F(TouchScreenFixture, MouseOverTheInterfaceIsFilteredButADragStillEnds) {
    MouseFrame(true, false, 350.0f, 350.0f);
    MouseFrame(false, true, 350.0f, 350.0f);
    EXPECT_TRUE(events.empty());
    MouseFrame(true, false, 50.0f, 50.0f);
    MouseFrame(false, false, 100.0f, 50.0f);
    // The closing drag carries what the release itself moved: 120 - 100 = 20.
    MouseFrame(false, true, 120.0f, 50.0f);
    EXPECT_EQ(events, (Events{"down", "drag", "up", "drag"}));
    EXPECT_EQ(dragDeltas, (std::vector<float>{50.0f, 20.0f}));
    EXPECT_FALSE(touch->bIsDragging);
}

TEST_F(TouchScreenFixture, FirstDragDeltaIsFromTheLastMoveForTouchButFromThePressForMouse) {
    TouchFrame(TouchPhase::Began, 50.0f, 50.0f);
    // The small move to 55 raises nothing but becomes the new reference, so the first touch delta
    // is 80 - 55 = 25. The mouse below still measures from the press: 80 - 50 = 30.
    TouchFrame(TouchPhase::Moved, 55.0f, 50.0f);
    TouchFrame(TouchPhase::Moved, 80.0f, 50.0f);
    ASSERT_EQ(dragDeltas.size(), 1u);
    EXPECT_EQ(dragDeltas[0], 25.0f);
    TouchFrame(TouchPhase::Ended, 80.0f, 50.0f);

    dragDeltas.clear();
    MouseFrame(true, false, 50.0f, 50.0f);
    MouseFrame(false, false, 55.0f, 50.0f);
    MouseFrame(false, false, 80.0f, 50.0f);
    ASSERT_EQ(dragDeltas.size(), 1u);
    EXPECT_EQ(dragDeltas[0], 30.0f);
}

TEST(TouchScreenAlone, WithoutARootCanvasItReportsAndStillRaisesEvents) {
    dressup_test::LogCapture log;
    ui_test::UiResolver resolver;
    Input input;
    resolver.Bind(input);
    auto world = World::CreateManual();
    // The world is given a pointer to the resolver, so resolver and input are declared before it
    // and outlive it.
    world->SetInstanceResolver(&resolver);
    auto& touch = world->CreateObject("Camera").AddComponent<TouchScreen>();
    // The object is active, so the creation step ran when the component was added and the error is
    // already logged.
    EXPECT_FALSE(log.Errors().empty());
    int taps = 0;
    touch.OnTapEvent.Subscribe([&taps](Vector3) { ++taps; });
    input.AddTouch(Touch{0, {10.0f, 10.0f}, {}, TouchPhase::Began});
    world->Step(0.016);
    input.BeginFrame();
    input.AddTouch(Touch{0, {10.0f, 10.0f}, {}, TouchPhase::Ended});
    world->Step(0.016);
    EXPECT_EQ(taps, 1);
    world->Shutdown();
}

}  // namespace
