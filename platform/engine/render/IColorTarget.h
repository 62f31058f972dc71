#pragma once
#include "platform/engine/core/Color.h"

// Something drawn with a tint that animations may change: sprite renderers and interface images.
class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& color) = 0;
};
