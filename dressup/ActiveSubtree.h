#pragma once
#include "platform/engine/core/SceneObject.h"

// Searches an object and its descendants, depth first with the object itself first, skipping
// every branch switched off below the start. Activity is judged from the start object down, so
// templates (which sit outside every scene) are searched like the objects made from them.
class ActiveSubtree final {
public:
    ActiveSubtree() = delete;

    template <class T>
    static T* FindFirst(const SceneObject& start) {
        if (!start.ActiveSelf()) {
            return nullptr;
        }
        if (T* found = start.GetComponent<T>()) {
            return found;
        }
        for (const auto& child : start.Children()) {
            if (T* found = FindFirst<T>(*child)) {
                return found;
            }
        }
        return nullptr;
    }
};
