/*
 * Visits a canvas's graphics under a screen point in draw order and filters them, giving either
 * every hit or just the topmost. Both queries find nothing unless the canvas exists and is enabled
 * and this component is active.
 */
#include "platform/engine/ui/GraphicRaycaster.h"

#include "platform/engine/core/SceneObject.h"

#include <algorithm>

#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"

Canvas* GraphicRaycaster::GetCanvas() const { return GetComponent<Canvas>(); }

std::vector<Graphic*> GraphicRaycaster::Raycast(Vector2 screenPoint) const {
    std::vector<Graphic*> hits;
    Canvas* canvas = GetCanvas();
    if (canvas == nullptr || !IsActiveAndEnabled() || !canvas->IsEnabled()) {
        return hits;
    }
    canvas->VisitGraphicsAt(screenPoint, [&hits, screenPoint](Graphic& graphic, const std::optional<Rect>& clip) {
        // The point must lie inside the clip too, since a graphic's own rectangle can reach beyond
        // the visible area.
        if (!graphic.IsRaycastTarget() || (clip && !clip->Contains(screenPoint))) {
            return;
        }
        if (graphic.IsHitAt(screenPoint)) {
            hits.push_back(&graphic);
        }
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

// Applies the same conditions as Raycast; change them together, or presses would go to another
// graphic than the first one Raycast lists.
Graphic* GraphicRaycaster::TopmostAt(Vector2 screenPoint) const {
    Graphic* topmost = nullptr;
    Canvas* canvas = GetCanvas();
    if (canvas == nullptr || !IsActiveAndEnabled() || !canvas->IsEnabled()) {
        return nullptr;
    }
    canvas->VisitGraphicsAt(screenPoint, [&topmost, screenPoint](Graphic& graphic, const std::optional<Rect>& clip) {
        if (graphic.IsRaycastTarget() && (!clip || clip->Contains(screenPoint)) && graphic.IsHitAt(screenPoint)) {
            topmost = &graphic;  // drawn later, so above the hits before it
        }
    });
    return topmost;
}
