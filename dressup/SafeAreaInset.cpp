#include "dressup/SafeAreaInset.h"

#include <cmath>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

namespace {

// The screen pixels the element moves by: down by the notch at the top, and in from the side
// edge it is pinned to.
Vector2 InsetPixels(const RectTransform& rect, const Screen& screen) {
    Rect safe = screen.SafeArea();
    float side = 0.0f;
    if (rect.AnchorMin().x == 0.0f && rect.AnchorMax().x == 0.0f) {
        side = safe.x;
    } else if (rect.AnchorMin().x == 1.0f && rect.AnchorMax().x == 1.0f) {
        side = -(static_cast<float>(screen.Width()) - safe.XMax());
    }
    return Vector2(side, -(static_cast<float>(screen.Height()) - safe.YMax()));
}

}  // namespace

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
    if (rect->AnchoredPosition() != _written) {
        // Placed anew (the layout of another window shape): that is the place to inset from.
        _placed = rect->AnchoredPosition();
        _written = _placed;
        _shownInset = Vector2();
    }
    Vector2 pixelsPerUnit = rect->ScreenScale();
    if (std::fabs(pixelsPerUnit.x) <= 0.0f || std::fabs(pixelsPerUnit.y) <= 0.0f) {
        return;
    }
    Vector2 pixels = InsetPixels(*rect, canvas->GetScreen());
    Vector2 inset(pixels.x / std::fabs(pixelsPerUnit.x), pixels.y / std::fabs(pixelsPerUnit.y));
    if (std::fabs(inset.x - _shownInset.x) < 0.01f && std::fabs(inset.y - _shownInset.y) < 0.01f) {
        return;
    }
    _shownInset = inset;
    _written = _placed + inset;
    rect->SetAnchoredPosition(_written);
}
