/*
 * Samples the first touch or the mouse once per Update and turns the samples into events. A press
 * stores the start and last positions; later samples are measured against the start to tell a tap
 * from a drag, and against the last position to get the drag delta. Touches are tested against the
 * root canvas only, while the mouse is tested through an event system. OnAwake has to run before
 * the first sample, because it scales the tolerance to the canvas.
 */
#include "dressup/TouchScreen.h"

#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/GraphicRaycaster.h"

namespace {
constexpr int LEFT_BUTTON = 0;

Vector3 Flat(Vector2 position) { return Vector3(position.x, position.y, 0.0f); }
}  // namespace

void TouchScreen::Reflect(FieldVisitor& fields) {
    fields.Field("tapTolerancePixels", tapTolerancePixels, FieldFlags::CanBeZero);
    fields.Field("rootUICanvas", rootUICanvas);
    fields.Field("vTouchStart", vTouchStart, FieldFlags::CanBeZero | FieldFlags::Hidden);
    fields.Field("vTouchLastPos", vTouchLastPos, FieldFlags::CanBeZero | FieldFlags::Hidden);
    fields.Field("bIsDragging", bIsDragging, FieldFlags::NotSaved | FieldFlags::Hidden);
}

void TouchScreen::OnAwake() {
    Canvas* canvas = rootUICanvas.Get();
    if (canvas == nullptr) {
        Log::Error(PrintScriptLocation() + ": rootUICanvas is required; touches are never treated as over the interface");
    } else {
        // Scaled in place, so from here on the field holds screen pixels: 10 at a scale factor of
        // 1.5 becomes 15. A second run would scale it again.
        tapTolerancePixels *= canvas->ScaleFactor();
    }
    // The event systems get the same distance, rounded to a whole pixel, so interface drags start
    // about where drags do here.
    int threshold = static_cast<int>(std::lround(tapTolerancePixels));
    for (EventSystem* eventSystem : GetWorld().FindObjectsOfType<EventSystem>(true)) {
        eventSystem->SetDragThreshold(threshold);
    }
}

bool TouchScreen::IsPointOverUIObject(Vector3 screenPosition) const {
    Canvas* canvas = rootUICanvas.Get();
    // Without a canvas or a raycaster the answer is false, and the touch counts as off the
    // interface.
    const GraphicRaycaster* raycaster = canvas != nullptr ? canvas->GetComponent<GraphicRaycaster>() : nullptr;
    return raycaster != nullptr && !raycaster->Raycast(Vector2(screenPosition.x, screenPosition.y)).empty();
}

bool TouchScreen::IsPointerOverUIObject() const {
    EventSystem* eventSystem = nullptr;
    // The first enabled event system answers; with none, the mouse counts as off the interface.
    for (EventSystem* candidate : GetWorld().FindObjectsOfType<EventSystem>()) {
        if (candidate->IsEnabled()) {
            eventSystem = candidate;
            break;
        }
    }
    if (eventSystem == nullptr || _input == nullptr) {
        return false;
    }
    return !eventSystem->RaycastAll(_input->MousePosition()).empty();
}

void TouchScreen::Update() {
    if (_input == nullptr) {
        return;
    }
    // A finger takes precedence over the mouse, and further fingers are not read.
    if (_input->TouchCount() > 0) {
        ReadTouch(_input->GetTouch(0));
    } else {
        ReadMouse();
    }
}

void TouchScreen::Press(Vector3 position) {
    vTouchStart = position;
    vTouchLastPos = position;
    bIsDragging = false;
}

// Compares squares to spare a square root. The limit itself is still a tap: with a tolerance of
// 10, an offset of (6, 8) gives 100, which is not past 100, while (7, 8) gives 113 and starts a
// drag.
bool TouchScreen::IsPastTolerance(Vector3 position) const {
    Vector3 offset = position - vTouchStart;
    float squared = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
    return squared > tapTolerancePixels * tapTolerancePixels;
}

void TouchScreen::ReadTouch(const Touch& touch) {
    Vector3 p = Flat(touch.position);
    switch (touch.phase) {
        case TouchPhase::Began:
            Press(p);
            if (!IsPointOverUIObject(p)) {
                OnTouchDownEvent.Invoke(p);
            }
            break;
        case TouchPhase::Moved:
            // Once set, the drag lasts until the finger lifts or is cancelled, even if it returns
            // to the start.
            if (!bIsDragging && IsPastTolerance(p)) {
                bIsDragging = true;
            }
            if (bIsDragging) {
                OnDragEvent.Invoke(p - vTouchLastPos, p);
            }
            // Stored before the drag begins too, so the first touch delta covers only the latest
            // step: moving 6 and then 6 more pixels with a tolerance of 10 reports 6, not 12.
            vTouchLastPos = p;
            break;
        case TouchPhase::Stationary: break;
        case TouchPhase::Ended:
            // Touch-up goes out before the closing drag step or the tap, so listeners can rely on
            // that order.
            if (!IsPointOverUIObject(p)) {
                OnTouchUpEvent.Invoke(p);
            }
            if (bIsDragging) {
                bIsDragging = false;
                OnDragEvent.Invoke(p - vTouchLastPos, p);
            } else if (!IsPointOverUIObject(p)) {
                OnTapEvent.Invoke(p);
            }
            break;
        case TouchPhase::Canceled:
            // A cancelled touch ends with neither a touch-up nor a tap.
            bIsDragging = false;
            if (!IsPointOverUIObject(p)) {
                OnCanceledTapEvent.Invoke();
            }
            break;
    }
}

void TouchScreen::ReadMouse() {
    Vector3 m = Flat(_input->MousePosition());
    if (_input->GetMouseButtonDown(LEFT_BUTTON)) {
        Press(m);
        if (!IsPointerOverUIObject()) {
            OnTouchDownEvent.Invoke(m);
        }
    } else if (_input->GetMouseButton(LEFT_BUTTON)) {
        if (!bIsDragging && IsPastTolerance(m)) {
            bIsDragging = true;
        }
        if (!bIsDragging) {
            return;  // the first drag delta is measured from the press point
        }
        OnDragEvent.Invoke(m - vTouchLastPos, m);
        vTouchLastPos = m;
    } else if (_input->GetMouseButtonUp(LEFT_BUTTON)) {
        if (!IsPointerOverUIObject()) {
            OnTouchUpEvent.Invoke(m);
        }
        // Asked again because touch-up listeners have just run and may have shown or hidden
        // interface elements.
        bool overUi = IsPointerOverUIObject();
        if (bIsDragging) {
            if (!overUi) {
                OnDragEvent.Invoke(m - vTouchLastPos, m);
            }
        } else if (!overUi) {
            OnTapEvent.Invoke(m);
        }
        bIsDragging = false;
    }
}
