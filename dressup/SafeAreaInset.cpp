#include "dressup/SafeAreaInset.h"

#include <cmath>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

void SafeAreaInset::Awake() {
    if (const auto* rect = GetComponent<RectTransform>()) {
        _placed = rect->AnchoredPosition();
    }
}

void SafeAreaInset::LateUpdate() {
    auto* rect = GetComponent<RectTransform>();
    const Canvas* canvas = GetSceneObject().GetComponentInParent<Canvas>();
    if (rect == nullptr || canvas == nullptr) {
        return;
    }
    const Screen& screen = canvas->GetScreen();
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
    rect->SetAnchoredPosition(Vector2(_placed.x, _placed.y - inset));
}
