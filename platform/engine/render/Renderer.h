#pragma once
#include "platform/engine/core/Bounds.h"
#include "platform/engine/core/Component.h"

// Base of components that draw something in the world; their bounds are world-space boxes.
class Renderer : public Component {
public:
    virtual Bounds GetBounds() const = 0;
};
