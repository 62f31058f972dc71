#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Vector2.h"

// Keeps an interface element that hangs from the top edge inside the screen's safe area: it moves
// down by the height of the notch, from where the scene placed it.
class SafeAreaInset final : public Component {
    COMPONENT(SafeAreaInset, Component)

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Vector2 _placed;
    Vector2 _written;  // the last place it gave the element
    float _shownInset = 0.0f;
};
