#pragma once
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Canvas.h"
#include "util/CheckedBehaviour.h"

// Turns the first finger, or the left mouse button where no finger is down, into touch-down,
// drag, touch-up, tap and cancelled-tap events; presses and releases over interface elements
// are left to the interface.
class TouchScreen final : public CheckedBehaviour {
    COMPONENT(TouchScreen, CheckedBehaviour)

public:
    static constexpr float DEFAULT_TAP_TOLERANCE_PIXELS = 10.0f;

    void Construct(Input& input) { _input = &input; }

    float tapTolerancePixels = DEFAULT_TAP_TOLERANCE_PIXELS;
    Ref<Canvas> rootUICanvas;
    Vector3 vTouchStart;
    Vector3 vTouchLastPos;
    bool bIsDragging = false;

    Event<Vector3> OnTouchDownEvent;
    Event<Vector3, Vector3> OnDragEvent;  // delta since the previous drag step, position
    Event<Vector3> OnTouchUpEvent;
    Event<Vector3> OnTapEvent;
    Event<> OnCanceledTapEvent;

    // The root canvas's raycaster hits an element at this screen point.
    bool IsPointOverUIObject(Vector3 screenPosition) const;
    // Any raycaster of the scene hits an element under the mouse.
    bool IsPointerOverUIObject() const;

protected:
    void OnAwake() override;
    void Update() override;
    void Reflect(FieldVisitor& fields);

private:
    void ReadTouch(const Touch& touch);
    void ReadMouse();
    void Press(Vector3 position);
    bool IsPastTolerance(Vector3 position) const;

    Input* _input = nullptr;  // owned by the platform layer, which outlives scenes
};
