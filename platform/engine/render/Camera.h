#pragma once
#include "platform/engine/core/Color.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/render/Screen.h"

class World;

// An orthographic view of the world, centred on its object's position (its rotation is not used).
// The orthographic size is half the view's height in world units.
class Camera final : public Component {
    COMPONENT(Camera, Component)

public:
    static constexpr float DEFAULT_ORTHOGRAPHIC_SIZE = 5.0f;

    void Construct(Screen& screen) { _screen = &screen; }

    // The enabled camera of an active object with the highest depth (the first of equals); null if none.
    static Camera* Main(const World& world);

    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& color) { _backgroundColor = color; }
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    // Screen pixels (origin bottom-left) of the bound screen, or of the given size. z of a screen
    // point is the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world, Vector2 screenSize) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen, Vector2 screenSize) const;
    // Screen pixels per world unit.
    float PixelsPerUnit(Vector2 screenSize) const;

protected:
    void Reflect(FieldVisitor& fields) {
        fields.Field("orthographicSize", _orthographicSize);
        fields.Field("backgroundColor", _backgroundColor, FieldFlags::CanBeZero);
        fields.Field("depth", _depth, FieldFlags::CanBeZero | FieldFlags::CanBeNegative);
    }

private:
    Vector2 ScreenSize() const;

    float _orthographicSize = DEFAULT_ORTHOGRAPHIC_SIZE;
    Color _backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float _depth = 0.0f;
    Screen* _screen = nullptr;  // owned by the application, which outlives every scene
};
