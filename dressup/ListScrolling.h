#pragma once
#include "platform/engine/core/Vector2.h"

class ScrollRect;

// The arrow buttons beside the group and item lists: each push adds a kick to the list's own
// fling, after moving the list a hair off its ends (a list resting exactly at an end ignores a
// kick towards the other).
class ListScrolling final {
public:
    static constexpr float KICK = 500.0f;
    static constexpr float EDGE = 0.0001f;

    // Keeps the list's position along its long side within [EDGE, 1 - EDGE].
    static void KeepOffTheEnds(ScrollRect* scrollRect);
    static void Kick(ScrollRect* scrollRect, Vector2 kick);
};
