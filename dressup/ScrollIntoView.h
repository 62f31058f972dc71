#pragma once

class ScrollRect;
class SceneObject;

// Scrolls a horizontal list just far enough that one of its buttons shows whole.
struct ScrollIntoView {
    static void Horizontally(ScrollRect& list, const SceneObject& content, const SceneObject& button);
};
