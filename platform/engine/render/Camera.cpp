/*
 * Converts between world units and screen pixels with one scale for both axes, taken from the
 * screen's height, and puts the camera's position at the screen's centre. The overloads without a
 * size use the bound screen. Main picks the camera to view through.
 */
#include "platform/engine/render/Camera.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/Screen.h"

Camera* Camera::Main(const World& world) {
    Camera* best = nullptr;
    for (Camera* camera : world.ObjectsOfType<Camera>()) {
        if (camera->IsActiveAndEnabled() && (best == nullptr || camera->Depth() > best->Depth())) {
            best = camera;
        }
    }
    return best;
}

Vector2 Camera::ScreenSize() const {
    if (_screen != nullptr) {
        return {static_cast<float>(_screen->Width()), static_cast<float>(_screen->Height())};
    }
    // A camera without a bound screen uses the size of a default Screen.
    Screen defaults;
    return {static_cast<float>(defaults.Width()), static_cast<float>(defaults.Height())};
}

float Camera::PixelsPerUnit(Vector2 screenSize) const {
    // A size of zero or less falls back to the default, which keeps the divisor positive. With
    // size 5 and 960 pixels of height, a unit is 96 pixels.
    float size = _orthographicSize > 0.0f ? _orthographicSize : DEFAULT_ORTHOGRAPHIC_SIZE;
    return screenSize.y / (2.0f * size);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return WorldToScreenPoint(world, ScreenSize()); }

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return ScreenToWorldPoint(screen, ScreenSize()); }

Vector3 Camera::WorldToScreenPoint(const Vector3& world, Vector2 screenSize) const {
    Vector3 eye = GetTransform().Position();
    float scale = PixelsPerUnit(screenSize);
    // At 96 pixels per unit on a 540 pixel wide screen, a point one unit right of the camera lands
    // at x = 96 + 270 = 366.
    return {(world.x - eye.x) * scale + screenSize.x * 0.5f, (world.y - eye.y) * scale + screenSize.y * 0.5f, world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen, Vector2 screenSize) const {
    Vector3 eye = GetTransform().Position();
    float scale = PixelsPerUnit(screenSize);
    // Undoes WorldToScreenPoint for the same size: x = 366 gives one unit right of the camera
    // again.
    return {eye.x + (screen.x - screenSize.x * 0.5f) / scale, eye.y + (screen.y - screenSize.y * 0.5f) / scale, eye.z + screen.z};
}
