/*
 * Keeps at most one touch-down subscription, and separately answers which item lies under a screen
 * point by comparing the sprites of the colliders there. The lookup is static and uses none of the
 * subscription's state, so it works whether or not anything is listening.
 */
#include "dressup/TapToTakeOff.h"

#include <utility>

#include "dressup/EquippableItem.h"
#include "dressup/TouchScreen.h"
#include "platform/engine/physics2d/Collider2D.h"
#include "platform/engine/physics2d/Physics2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"

void TapToTakeOff::Listen(TouchScreen& touchScreen, std::function<void(Vector3)> onTouchDown) {
    StopListening();
    _touchScreen = &touchScreen;
    _token = touchScreen.OnTouchDownEvent.Subscribe(std::move(onTouchDown));
}

void TapToTakeOff::StopListening() {
    // Both fields are cleared below, so a repeated call unsubscribes nothing.
    if (_touchScreen && _token != 0) {
        _touchScreen->OnTouchDownEvent.Unsubscribe(_token);
    }
    _touchScreen = nullptr;
    _token = 0;
}

EquippableItem* TapToTakeOff::ShownItemUnder(const Camera& camera, Physics2D& physics, Vector3 screenPosition) {
    Vector3 world = camera.ScreenToWorldPoint(screenPosition);
    SpriteRenderer* top = nullptr;
    for (Collider2D* collider : physics.OverlapPointAll(world.XY())) {
        auto* renderer = collider->GetSceneObject().GetComponent<SpriteRenderer>();
        // The comparison is strict: of two sprites with equal sorting order, the one met first
        // stays.
        if (renderer != nullptr && (top == nullptr || renderer->SortingOrder() > top->SortingOrder())) {
            top = renderer;
        }
    }
    // With no sprite under the point, top is still null when passed on.
    return EquippableItem::GetEquippableItemToWhichSpriteBelongs(top);
}
