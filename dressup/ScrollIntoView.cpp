#include "dressup/ScrollIntoView.h"

#include <algorithm>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"

void ScrollIntoView::Horizontally(ScrollRect& list, const SceneObject& content, const SceneObject& button) {
    const auto* viewportRect = list.GetComponent<RectTransform>();
    const auto* contentRect = content.GetComponent<RectTransform>();
    const auto* buttonRect = button.GetComponent<RectTransform>();
    if (viewportRect == nullptr || contentRect == nullptr || buttonRect == nullptr) {
        return;
    }
    float viewport = viewportRect->Size().x;
    float hidden = contentRect->Size().x - viewport;
    if (hidden <= 0.0f) {
        return;  // everything shows
    }
    // Buttons sit by their centres along the content, which starts at its left edge.
    float centre = button.GetTransform().LocalPosition().x;
    float half = buttonRect->Size().x * 0.5f;
    // A part of the neighbour shows beside it too, so a child sees the list goes on; at the list's
    // ends the clamp below leaves none.
    float peek = buttonRect->Size().x * PEEK;
    float shownFrom = list.HorizontalNormalizedPosition() * hidden;
    float target = shownFrom;
    if (centre - half - peek < shownFrom) {
        target = centre - half - peek;
    } else if (centre + half + peek > shownFrom + viewport) {
        target = centre + half + peek - viewport;
    }
    list.SetHorizontalNormalizedPosition(std::clamp(target / hidden, 0.0f, 1.0f));
    list.SetVelocity({0.0f, 0.0f});
}
