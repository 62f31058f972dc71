#pragma once
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/SceneObject.h"

// Base of the game's scene components: on creation it links the fields marked AutoLink to the
// components its class levels require, reports public fields left empty, initialises the checked
// components below it and the ones its fields link to, and then calls OnAwake.
class CheckedBehaviour : public Component {
    COMPONENT(CheckedBehaviour, Component)

public:
    bool isInitialized = false;

    void InitCheckedBehaviour();
    std::string PrintScriptLocation() const;

    // The component of that type on this object, or null after reporting it missing.
    Component* GetRequiredComponent(bool (*accepts)(Object*), std::string_view typeName) const;
    // All of them, in component order; reported when there are none.
    std::vector<Component*> GetRequiredComponents(bool (*accepts)(Object*), std::string_view typeName) const;
    template <class T>
    T* GetRequiredComponent() const {
        return dynamic_cast<T*>(GetRequiredComponent(&IsA<T>, T::TYPE_NAME));
    }
    template <class T>
    std::vector<T*> GetRequiredComponents() const {
        std::vector<T*> typed;
        for (Component* component : GetRequiredComponents(&IsA<T>, T::TYPE_NAME)) {
            typed.push_back(dynamic_cast<T*>(component));
        }
        return typed;
    }

    // Classes that may be added while the game runs skip the creation-time initialisation.
    virtual bool CanBeAddedInRuntime() const { return false; }

protected:
    void Awake() final;
    virtual void OnAwake() {}
    void Reflect(FieldVisitor& fields);

private:
    template <class T>
    static bool IsA(Object* object) {
        return dynamic_cast<T*>(object) != nullptr;
    }
    std::vector<Component*> FindComponents(bool (*accepts)(Object*)) const;
    void ReportMissing(std::string_view typeName) const;
    void LinkRequiredComponents();
    void CheckFields();
    void InitialiseChildren();
    void InitialiseLinkedObjects();
};
