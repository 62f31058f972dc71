#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/render/Screen.h"

// Scales a background sprite each frame so that it spans the camera view's width; its height
// follows by the same factor.
class WorldSpriteFullScreen final : public Component {
    COMPONENT(WorldSpriteFullScreen, Component)

public:
    static constexpr float DEFAULT_CAMERA_SIZE = 6.5f;
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;

    void Construct(Screen& screen) { _screen = &screen; }

    void SetSpriteSize(Vector2 pixels) { _spriteSize = pixels; }
    void SetCameraSize(float size) { _cameraSize = size; }
    void SetPixelsPerUnit(float pixelsPerUnit) { _pixelsPerUnit = pixelsPerUnit; }
    Vector3 CurrentScale() const { return _scale; }

protected:
    void Update() override;
    void Reflect(FieldVisitor& fields);

private:
    Vector2 _spriteSize;
    float _cameraSize = DEFAULT_CAMERA_SIZE;
    float _pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
    float _screenRatio = 0.0f;
    Vector3 _scale = Vector3::One();
    bool _reportedBadSize = false;
    Screen* _screen = nullptr;  // owned by the platform layer, which outlives scenes
};
