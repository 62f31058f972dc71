#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/Text.h"

// The frame rate, in the top-left corner of its canvas.
class SimpleFpsMeter final : public Component {
    COMPONENT(SimpleFpsMeter, Component)

public:
    void Construct(Screen& screen) { _screen = &screen; }
    int Fps() const { return _fps; }
    // Frames of no measurable length (a paused or manual clock) leave the last reading.
    static int FpsOf(double frameSeconds, int previous);

protected:
    void Update() override;
    void Reflect(FieldVisitor& fields);

private:
    Ref<Text> _label;
    int _fps = 0;
    Screen* _screen = nullptr;  // the platform's, which outlives scenes
};
