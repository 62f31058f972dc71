/*
 * Pushes a scroll list by adding to its velocity, after pulling its normalized position just
 * inside the range 0 to 1. Both methods do nothing for a null list.
 */
#include "dressup/ListScrolling.h"

#include <algorithm>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"

void ListScrolling::KeepOffTheEnds(ScrollRect* scrollRect) {
    const auto* rect = scrollRect != nullptr ? scrollRect->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    Vector2 size = rect->Size();
    // The longer side of the rectangle picks the axis, and a square counts as vertical. A position
    // of 1 becomes 0.9999, while 0.5 stays as it is.
    if (size.x > size.y) {
        scrollRect->SetHorizontalNormalizedPosition(std::clamp(scrollRect->HorizontalNormalizedPosition(), EDGE, 1.0f - EDGE));
    } else {
        scrollRect->SetVerticalNormalizedPosition(std::clamp(scrollRect->VerticalNormalizedPosition(), EDGE, 1.0f - EDGE));
    }
}

void ListScrolling::Kick(ScrollRect* scrollRect, Vector2 kick) {
    if (scrollRect == nullptr) {
        return;
    }
    KeepOffTheEnds(scrollRect);
    scrollRect->SetVelocity(scrollRect->Velocity() + kick);
}
