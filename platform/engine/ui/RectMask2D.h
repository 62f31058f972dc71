#pragma once
#include "platform/engine/core/Component.h"

// Clips what its object's descendants draw, and where they can be hit, to its rectangle.
class RectMask2D final : public Component {
    COMPONENT(RectMask2D, Component)
};
