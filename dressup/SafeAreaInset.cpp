#include "dressup/SafeAreaInset.h"

#include <cmath>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

void SafeAreaInset::Awake() {
    if (const auto* rect = GetComponent<RectTransform>()) {
        _placed = rect->AnchoredPosition();
        _written = _placed;
    }
}

void SafeAreaInset::LateUpdate() {
    auto* rect = GetComponent<RectTransform>();
    const Canvas* canvas = GetSceneObject().GetComponentInParent<Canvas>();
    if (rect == nullptr || canvas == nullptr) {
        return;
    }
    const Screen& screen = canvas->GetScreen();
    if (rect->AnchoredPosition() != _written) {
        // Placed anew (the layout of another window shape): that is the place to inset from.
        _placed = rect->AnchoredPosition();
        _written = _placed;
        _shownInset = 0.0f;
    }
    float pixelsPerUnit = std::fabs(rect->ScreenScale().y);
    if (pixelsPerUnit <= 0.0f) {
        return;
    }
    float insetPixels = static_cast<float>(screen.Height()) - screen.SafeArea().YMax();
    float inset = insetPixels / pixelsPerUnit;
    if (std::fabs(inset - _shownInset) < 0.01f) {
        return;
    }
    _shownInset = inset;
    _written = Vector2(_placed.x, _placed.y - inset);
    rect->SetAnchoredPosition(_written);
}
