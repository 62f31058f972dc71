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
    canvas->VisitGraphics([&hits, screenPoint](Graphic& graphic, const std::optional<Rect>& clip) {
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
