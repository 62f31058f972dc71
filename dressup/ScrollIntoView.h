#pragma once

class ScrollRect;
class SceneObject;

// Scrolls a horizontal list just far enough that one of its buttons shows whole, with a part of
// the next one beyond it.
struct ScrollIntoView {
    static constexpr float PEEK = 0.5f;  // of the button's width, the gap between them included

    static void Horizontally(ScrollRect& list, const SceneObject& content, const SceneObject& button);
};
