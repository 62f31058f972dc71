#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Vector3.h"

// Makes its object breathe: the local scale swings between `start` and `target` along a sine wave.
class PulseBySin final : public Component {
    COMPONENT(PulseBySin, Component)

public:
    Vector3 start;
    Vector3 target;
    float time = 0.0f;  // cycles per second
    bool useUnscaledTime = true;
    float a = 0.0f;  // phase in radians, kept in [0, 2π)

protected:
    void Update() override;
    void Reflect(FieldVisitor& fields);
};
