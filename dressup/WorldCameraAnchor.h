#pragma once
#include "dressup/AnchorId.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Screen.h"

// Pins its object to one point of an orthographic camera's view, and re-pins it when the aspect
// ratio or the chosen point changes. Meant to sit under the camera's object.
class WorldCameraAnchor final : public Component {
    COMPONENT(WorldCameraAnchor, Component)

public:
    static constexpr float INITIAL_SCREEN_RATIO = 15478.0f;  // forces the first rebuild
    static constexpr float RATIO_TOLERANCE = 0.001f;

    void Construct(Screen& screen) { _screen = &screen; }

    AnchorId GetAnchorId() const { return _anchorId; }
    void SetAnchorId(AnchorId anchorId) { _anchorId = anchorId; }
    void SetCamera(Camera* camera) { _camera = camera; }

    void Rebuild();
    void Top();
    void Middle();
    void Bottom();
    void Left();
    void Center();
    void Right();

protected:
    void Update() override;
    void Reflect(FieldVisitor& fields);

private:
    float OrthographicSize() const;

    AnchorId _anchorId = AnchorId::TopLeft;
    Ref<Camera> _camera;
    Vector3 _newPosition;
    float _screenRatio = 0.0f;
    float _lastScreenRatio = INITIAL_SCREEN_RATIO;
    AnchorId _lastAnchorId = AnchorId::TopLeft;
    bool _reportedNoCamera = false;
    Screen* _screen = nullptr;  // owned by the platform layer, which outlives scenes
};
