#pragma once

class DrawList;

// Something drawn over the world in screen space (a canvas), in order of its sorting order.
class IScreenDrawable {
public:
    virtual ~IScreenDrawable() = default;
    virtual int SortingOrder() const = 0;
    virtual void AppendDrawCommands(DrawList& list) = 0;
};
