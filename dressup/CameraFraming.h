#pragma once
#include <utility>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/core/RoutineHandle.h"
#include "platform/engine/core/Vector3.h"

class Camera;
class EquippableItemGroup;

// Moves a camera, and the object it sits on, to a framing: at once, or over a duration in steps
// of the game clock. A new move replaces the one still running. The move runs as a routine of the
// host component, so it stops with the host's other routines.
class CameraFraming final {
public:
    explicit CameraFraming(Component& host) : _host(&host) {}

    // The camera that frames a group: the first on its object or an active descendant, or null.
    static const Camera* FramingCameraOf(const EquippableItemGroup* group);
    // Where the camera of `host`'s object frames a group (null: none selected): fitted beside the
    // panel in a landscape window (the host's DollView), else the group's framing camera, else
    // the default.
    static std::pair<Vector3, float> FramingFor(const Component& host, const EquippableItemGroup* group, Vector3 defaultPosition,
                                                float defaultSize);

    void MoveTo(Camera& camera, Vector3 position, float orthographicSize, float durationSec);

private:
    static Routine Move(Camera& camera, Vector3 position, float orthographicSize, float durationSec);

    Component* _host;  // the component that owns this, on the camera's object
    RoutineHandle _move;
};
