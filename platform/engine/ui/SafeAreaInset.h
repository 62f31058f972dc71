#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Vector2.h"

class RectTransform;

// Keeps an interface element that hangs from the top edge inside the screen's safe area: it moves
// down by the height of the notch, from where the scene placed it. An element pinned to the left
// or right edge also moves in by that side's inset (a landscape phone's notch is at its side).
// An element stretched to an edge keeps that edge inside instead (a card across the screen is
// narrowed past a side notch); one at the bottom keeps its height.
class SafeAreaInset final : public Component {
    COMPONENT(SafeAreaInset, Component)

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Inset {
        Vector2 move;
        Vector2 shrink;
    };
    static Inset InsetUnits(const RectTransform& rect, Vector2 leftBottom, Vector2 rightTop);
    void Remember(const RectTransform& rect);
    void Write(RectTransform& rect, const Inset& inset);

    Vector2 _placed;
    Vector2 _placedSize;
    Vector2 _written;  // the last place and size it gave the element
    Vector2 _writtenSize;
    Inset _shown;
    bool _remembered = false;
};
