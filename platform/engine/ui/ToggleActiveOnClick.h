#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"

// Flips a referenced object's active state each time the Button on this object is clicked; lets
// scene files wire a click to a visible effect without code.
class ToggleActiveOnClick final : public Component {
    COMPONENT(ToggleActiveOnClick, Component)

public:
    SceneObject* Target() const { return _target.Get(); }
    void SetTarget(SceneObject* target) { _target = target; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& fields);

private:
    void Toggle();

    Ref<SceneObject> _target;
    int _subscription = -1;
};
