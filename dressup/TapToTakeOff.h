#pragma once
#include <functional>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector3.h"

class Camera;
class EquippableItem;
class Physics2D;
class TouchScreen;

// Taking an item off by tapping it on the doll: listens to the touch screen's touch-downs and
// finds the shown item under each, the one of the top-most sprite there.
class TapToTakeOff final {
public:
    TapToTakeOff() = default;
    TapToTakeOff(const TapToTakeOff&) = delete;
    TapToTakeOff& operator=(const TapToTakeOff&) = delete;
    ~TapToTakeOff() = default;

    void Listen(TouchScreen& touchScreen, std::function<void(Vector3)> onTouchDown);
    void StopListening();

    // The shown copy of an item under a screen position, or null.
    static EquippableItem* ShownItemUnder(const Camera& camera, Physics2D& physics, Vector3 screenPosition);

private:
    Ref<TouchScreen> _touchScreen;
    int _token = 0;
};
