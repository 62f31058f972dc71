#pragma once
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Vector2.h"

class Canvas;
class Graphic;

// Finds the graphics of its canvas under a screen point, for the event system.
class GraphicRaycaster final : public Component {
    COMPONENT(GraphicRaycaster, Component)

public:
    // Raycast-target graphics under the point, topmost (drawn last) first; clipped parts and
    // inactive objects do not count.
    std::vector<Graphic*> Raycast(Vector2 screenPoint) const;
    // The first of Raycast's answer, without collecting the rest; null when nothing is hit.
    Graphic* TopmostAt(Vector2 screenPoint) const;
    Canvas* GetCanvas() const;
};
