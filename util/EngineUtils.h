#pragma once
#include <vector>

#include "platform/engine/core/Bounds.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"

class EngineUtils final {
public:
    // The object's renderer bounds (or an empty box at its position), grown over every
    // descendant's renderer.
    static Bounds GetBoundsOfObjectWithItsChildren(const SceneObject& object);

    template <class T>
    static std::vector<T*> FindComponentsOfBaseTypeInObject(const SceneObject& object) {
        return object.GetComponents<T>();
    }
    template <class T>
    static T* FindFirstComponentOfBaseTypeInObject(const SceneObject& object) {
        return object.GetComponent<T>();
    }
    template <class T>
    static T* GetInterfaceComponent(const SceneObject& object) {
        return object.GetComponent<T>();
    }
    template <class T>
    static T* GetInterfaceComponent(const Component& component) {
        return component.GetSceneObject().GetComponent<T>();
    }

    // For every active script component in the scene, the first T on its object; an object with
    // several scripts contributes its T once per script.
    template <class T>
    static std::vector<T*> FindObjectsOfInterface(const World& world) {
        std::vector<T*> found;
        for (Component* script : world.FindObjectsOfType<Component>()) {
            if (script == static_cast<const Component*>(&script->GetSceneObject().GetTransform()) ||
                !script->IsActiveAndEnabled()) {
                continue;
            }
            if (T* match = script->GetSceneObject().GetComponent<T>()) {
                found.push_back(match);
            }
        }
        return found;
    }
};
