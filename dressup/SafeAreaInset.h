#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Vector2.h"

// Keeps an interface element that hangs from the top edge inside the screen's safe area: it moves
// down by the height of the notch, from where the scene placed it. An element pinned to the left
// or right edge also moves in by that side's inset (a landscape phone's notch is at its side).
class SafeAreaInset final : public Component {
    COMPONENT(SafeAreaInset, Component)

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Vector2 _placed;
    Vector2 _written;  // the last place it gave the element
    Vector2 _shownInset;
};
