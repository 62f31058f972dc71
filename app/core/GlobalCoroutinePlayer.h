#pragma once
#include "platform/engine/core/Component.h"

// The scene object on which plain services run their timed routines, for the life of the process.
class GlobalCoroutinePlayer final : public Component {
    COMPONENT(GlobalCoroutinePlayer, Component)
};
