#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Object.h"

class Scene;
class Transform;
class World;

// A named node of the scene tree: owns its components (the first is always its Transform) and
// its children.
class SceneObject final : public Object {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const;
    void SetActive(bool active);

    World& GetWorld() const { return *_world; }
    Transform& GetTransform() const;
    // The scene of this object's root; null for objects outside every scene (templates, staging).
    Scene* GetScene() const;
    SceneObject* Parent() const { return _parent; }
    SceneObject& Root();
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
    // Slash-separated path of child names below this object.
    SceneObject* FindChild(std::string_view path) const;
    std::string Path() const;

    template <class T>
    T& AddComponent() {
        return static_cast<T&>(AddComponent(std::make_unique<T>()));
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // The component as a T, or null. A final T is matched by its exact type, far cheaper than a
    // dynamic_cast that must walk the class tree of every component it turns down.
    template <class T>
    static T* ComponentAs(Component* component) {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
            return component != nullptr && SameType(typeid(*component), typeid(T)) ? static_cast<T*>(component) : nullptr;
        } else {
            return dynamic_cast<T*>(component);
        }
    }
    // type_info equality, told apart without a strcmp call when the names differ in their first
    // characters (most pairs: walks of the scene compare every component with the type sought).
    static bool SameType(const std::type_info& a, const std::type_info& b) {
        if (&a == &b) {
            return true;
        }
        const char* x = a.name();
        const char* y = b.name();
        for (int i = 0; i < 4 && x[i] != '\0'; ++i) {
            if (x[i] != y[i]) {
                return false;
            }
        }
        return a == b;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* match = ComponentAs<T>(component.get()); match != nullptr && !component->IsDestroyed()) {
                return match;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components) {
            if (auto* match = ComponentAs<T>(component.get()); match != nullptr && !component->IsDestroyed()) {
                found.push_back(match);
            }
        }
        return found;
    }

    // Each live component of type T, in order, without collecting them.
    template <class T, class F>
    void ForEachComponent(F&& action) const {
        for (const auto& component : _components) {
            if (auto* match = ComponentAs<T>(component.get()); match != nullptr && !component->IsDestroyed()) {
                action(*match);
            }
        }
    }

    // As GetComponentsInChildren, visiting instead of collecting.
    template <class T, class F>
    void ForEachComponentInChildren(F&& action, bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInHierarchy()) {
            return;
        }
        VisitInChildren<T>(action, includeInactive);
    }

    // This object first, then descendants depth first; inactive ones only when asked.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto found = GetComponentsInChildren<T>(includeInactive);
        return found.empty() ? nullptr : found.front();
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* object = this; object != nullptr; object = object->_parent) {
            if (T* match = object->GetComponent<T>()) {
                return match;
            }
        }
        return nullptr;
    }

private:
    friend class World;

    // Below an active object a child is active when it is active itself and not destroyed: no
    // walk up to the root for every object.
    template <class T, class F>
    void VisitInChildren(F& action, bool includeInactive) const {
        ForEachComponent<T>(action);
        for (const auto& child : _children) {
            if (includeInactive || (child->_activeSelf && !child->IsDestroyed())) {
                child->template VisitInChildren<T>(action, includeInactive);
            }
        }
    }

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !IsActiveInHierarchy()) {
            return;
        }
        for (T* match : GetComponents<T>()) {
            found.push_back(match);
        }
        for (const auto& child : _children) {
            child->CollectInChildren(found, includeInactive);
        }
    }

    World* _world;
    std::string _name;
    bool _activeSelf = true;
    int _layer = 0;
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;  // set on roots only
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<SceneObject>> _children;
};

template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}
