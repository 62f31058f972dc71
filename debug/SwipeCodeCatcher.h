#pragma once
#include <deque>
#include <optional>
#include <vector>
#include "debug/CheatService.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Screen.h"

#include "debug/SwypeType.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Vector2.h"

// Toggles the debug console when the last ten gestures on the screen spell the swipe code.
class SwipeCodeCatcher final : public Component {
    COMPONENT(SwipeCodeCatcher, Component)

public:
    static constexpr std::size_t CODE_LENGTH = 10;

    void Construct(CheatService& cheatService, Input& input, Screen& screen) {
        _cheatService = &cheatService;
        _input = &input;
        _screen = &screen;
    }

    // The gesture from a press at `start` released at `now`; none when it is too short to be a
    // swipe and too long to be a tap.
    static std::optional<SwypeType> CatchCurrentSwype(Vector2 now, Vector2 start, float minSwypeDistance);
    static int MinSwypeDistanceFor(int width, int height) { return std::max(width, height) / 5; }
    void Record(SwypeType swype);
    const std::deque<SwypeType>& Swypes() const { return _swypes; }

protected:
    void Start() override;
    void Update() override;
    void Reflect(FieldVisitor& fields);

private:
    void CompareCode();
    Vector2 PointerPosition() const;
    bool IsPointerDown() const;

    // A setting of the build: the code, ten of Up, Down, Left, Right and Tap.
    std::vector<SwypeType> _codeSwypes = {SwypeType::Up,    SwypeType::Up,   SwypeType::Down,  SwypeType::Down, SwypeType::Left,
                                          SwypeType::Right, SwypeType::Left, SwypeType::Right, SwypeType::Tap,  SwypeType::Tap};
    std::deque<SwypeType> _swypes;
    bool _lastPressedState = false;
    Vector2 _lastMousePosition;
    float _minSwypeDistance = 0.0f;
    CheatService* _cheatService = nullptr;  // process-wide, bound in the container
    Input* _input = nullptr;
    Screen* _screen = nullptr;
};
