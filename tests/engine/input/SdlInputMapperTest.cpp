/*
 * Feeds hand-made SDL events through SDL's queue into the mapper and checks the Input state that
 * comes out. Each call to Frame stands for one poll of the game loop: push events, begin, handle
 * what the queue holds, end. Press, release and touch phases are therefore checked frame by frame,
 * and an empty Frame shows how a state moves on without new events. The queue is shared by the
 * whole process, so it is emptied before each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL2/SDL.h>

#include "platform/engine/input/Input.h"
#include "platform/engine/input/SdlInputMapper.h"

namespace sdl_input_mapper_test {

// Real SDL events through SDL's own queue, with the dummy video driver.
class SdlInputMapperTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The drivers have to be chosen before SDL starts its video subsystem. The last argument
        // of 1 overrides a value already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }

    SdlInputMapperTest() {
        // Events left over from SDL's start or an earlier test would otherwise be handled in this
        // test's first frame.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // A 270x480 window drawn at 540x960 pixels, as on a high-DPI screen.
        _mapper.SetSpace(270, 480, 540, 960);
    }

    // Pushes the events, then runs one input poll.
    void Frame(std::initializer_list<SDL_Event> events) {
        // The loop takes a copy because the list's elements are const and SDL_PushEvent wants a
        // non-const pointer.
        for (SDL_Event event : events) {
            SDL_PushEvent(&event);
        }
        _mapper.BeginFrame(_input);
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            _mapper.Handle(event, _input);
        }
        _mapper.EndFrame(_input);
    }

    // Positions are in window points counted from the top left. A which of 0 differs from
    // SDL_TOUCH_MOUSEID, so the event counts as coming from a real mouse.
    static SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        event.button.which = 0;
        return event;
    }
    static SDL_Event Motion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1 with y running down, not
    // as points.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    // A non-zero repeat marks the events SDL sends while a key is held down.
    static SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.repeat = repeat;
        return event;
    }

    SdlInputMapper _mapper;
    Input _input;
};

TEST_F(SdlInputMapperTest, MouseIsInOutputPixelsFromTheBottomLeftAndPressesLastOneFrame) {
    Frame({Button(SDL_MOUSEBUTTONDOWN, 10, 0)});
    EXPECT_TRUE(_input.GetMouseButtonDown(0));
    EXPECT_TRUE(_input.GetMouseButton(0));
    // Each point covers 2 pixels, so x = 10 becomes 20. The y axis is flipped by whole rows: row 0
    // becomes (480 - 1 - 0) * 2 = 958, and row 240 below becomes 239 * 2 = 478.
    EXPECT_FLOAT_EQ(_input.MousePosition().x, 20.0f);
    EXPECT_FLOAT_EQ(_input.MousePosition().y, 958.0f) << "the top row of points is the top of the output";

    Frame({Motion(100, 240)});
    EXPECT_FALSE(_input.GetMouseButtonDown(0));
    EXPECT_TRUE(_input.GetMouseButton(0));
    EXPECT_FLOAT_EQ(_input.MousePosition().x, 200.0f);
    EXPECT_FLOAT_EQ(_input.MousePosition().y, 478.0f);

    Frame({Button(SDL_MOUSEBUTTONUP, 100, 240)});
    EXPECT_TRUE(_input.GetMouseButtonUp(0));
    EXPECT_FALSE(_input.GetMouseButton(0));
    Frame({});
    EXPECT_FALSE(_input.GetMouseButtonUp(0));
}

TEST_F(SdlInputMapperTest, AClickWithinOneFrameIsReportedAsPressThenRelease) {
    // The release is held back to the next frame, so code that looks once per frame sees both the
    // press and the release.
    Frame({Button(SDL_MOUSEBUTTONDOWN, 5, 5), Button(SDL_MOUSEBUTTONUP, 5, 5)});
    EXPECT_TRUE(_input.GetMouseButtonDown(0));
    EXPECT_FALSE(_input.GetMouseButtonUp(0));
    Frame({});
    EXPECT_FALSE(_input.GetMouseButtonDown(0));
    EXPECT_TRUE(_input.GetMouseButtonUp(0));
    EXPECT_FALSE(_input.GetMouseButton(0));
}

TEST_F(SdlInputMapperTest, TouchMouseEventsAndOtherButtonsDoNotPressTheLeftButton) {
    SDL_Event fromTouch = Button(SDL_MOUSEBUTTONDOWN, 5, 5);
    // SDL can also send mouse events made from touches, marked with this id. Counting them would
    // report one tap as both a touch and a click.
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    Frame({fromTouch, Button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)});
    EXPECT_FALSE(_input.GetMouseButtonDown(0));
    EXPECT_TRUE(_input.GetMouseButtonDown(1));
}

TEST_F(SdlInputMapperTest, FirstFingerGoesThroughItsPhasesAndOthersAreIgnored) {
    // Finger 7 is down first and is the one followed. Its (0.5, 0.25) becomes x = 0.5 * 540 = 270
    // and y = (1 - 0.25) * 960 = 720.
    Frame({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)});
    ASSERT_EQ(_input.TouchCount(), 1);
    EXPECT_EQ(_input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(_input.GetTouch(0).position.x, 270.0f);
    EXPECT_FLOAT_EQ(_input.GetTouch(0).position.y, 720.0f);

    Frame({});
    ASSERT_EQ(_input.TouchCount(), 1);
    EXPECT_EQ(_input.GetTouch(0).phase, TouchPhase::Stationary);

    // Finger 7 ends at (0.75, 0.5), which is (405, 480) in pixels. From y = 720 in the frame
    // before, that gives a delta of -240.
    Frame({Finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f), Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f),
           Finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f)});
    ASSERT_EQ(_input.TouchCount(), 1);
    EXPECT_EQ(_input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(_input.GetTouch(0).position.x, 405.0f) << "moves within a frame add up";
    EXPECT_FLOAT_EQ(_input.GetTouch(0).deltaPosition.y, -240.0f);

    // Lifting finger 8 must not end the touch of finger 7. The ended touch stays listed for this
    // frame and is gone in the next.
    Frame({Finger(SDL_FINGERUP, 8, 0.9f, 0.9f), Finger(SDL_FINGERUP, 7, 0.75f, 0.5f)});
    ASSERT_EQ(_input.TouchCount(), 1);
    EXPECT_EQ(_input.GetTouch(0).phase, TouchPhase::Ended);
    Frame({});
    EXPECT_EQ(_input.TouchCount(), 0);
}

TEST_F(SdlInputMapperTest, ATapWithinOneFrameIsReportedOverTwoFrames) {
    // Both events arrive in one poll, but a touch has one phase per frame, so Ended waits for the
    // next frame.
    Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    ASSERT_EQ(_input.TouchCount(), 1);
    EXPECT_EQ(_input.GetTouch(0).phase, TouchPhase::Began);
    Frame({});
    ASSERT_EQ(_input.TouchCount(), 1);
    EXPECT_EQ(_input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlInputMapperTest, KeysGoDownOncePerPressAndRepeatsAreIgnored) {
    Frame({Key(SDLK_ESCAPE), Key(SDLK_a), Key(SDLK_F3), Key(SDLK_LEFT)});
    EXPECT_TRUE(_input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(_input.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(_input.GetKeyDown(KeyCode::F3));
    EXPECT_TRUE(_input.GetKeyDown(KeyCode::LeftArrow));
    // A has had no key-up, so this is a held key repeating, not a new press. Escape shows that a
    // press is reported for one frame even without a release.
    Frame({Key(SDLK_a, 1)});
    EXPECT_FALSE(_input.GetKeyDown(KeyCode::A));
    EXPECT_FALSE(_input.GetKeyDown(KeyCode::Escape));
}

}  // namespace sdl_input_mapper_test
