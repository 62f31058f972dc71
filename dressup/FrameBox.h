#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Vector2.h"

// What a framing of the doll must show whole, in world units: beside a group's framing camera
// for that group's items, on the main camera for the whole doll. Read where the screen's shape
// differs from the phone's the framings were drawn for (DollView).
class FrameBox final : public Component {
    COMPONENT(FrameBox, Component)

public:
    Vector2 center;
    Vector2 size{1.0f, 1.0f};

protected:
    void Reflect(FieldVisitor& fields) {
        fields.Field("center", center, FieldFlags::CanBeZero);
        fields.Field("size", size);
    }
};
