#pragma once
#include "platform/engine/core/Vector2.h"

// One pointer's state as the event system hands it to handlers; positions in screen pixels.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;  // since the last event of this press
    bool dragging = false;
};
