#pragma once
#include <algorithm>
#include <vector>

#include "platform/engine/render/IScreenDrawable.h"

// The screen-space drawables that are live now; canvases add themselves while enabled.
class ScreenDrawables {
public:
    void Add(IScreenDrawable& drawable) {
        if (std::find(_drawables.begin(), _drawables.end(), &drawable) == _drawables.end()) {
            _drawables.push_back(&drawable);
        }
    }
    void Remove(IScreenDrawable& drawable) { std::erase(_drawables, &drawable); }
    // Lowest sorting order first; equal orders keep the order they were added in.
    std::vector<IScreenDrawable*> InDrawOrder() const {
        std::vector<IScreenDrawable*> sorted;
        InDrawOrder(sorted);
        return sorted;
    }
    // The same into `sorted`, reusing its storage.
    void InDrawOrder(std::vector<IScreenDrawable*>& sorted) const {
        sorted.assign(_drawables.begin(), _drawables.end());
        // A stable insertion sort: a handful of canvases, and no buffer as stable_sort would take.
        for (std::size_t i = 1; i < sorted.size(); ++i) {
            IScreenDrawable* moving = sorted[i];
            std::size_t j = i;
            for (; j > 0 && sorted[j - 1]->SortingOrder() > moving->SortingOrder(); --j) {
                sorted[j] = sorted[j - 1];
            }
            sorted[j] = moving;
        }
    }

private:
    std::vector<IScreenDrawable*> _drawables;
};
