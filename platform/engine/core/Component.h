#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/IInstanceResolver.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/core/RoutineHandle.h"

class SceneObject;
class Transform;
class World;
class Time;
class Component;

namespace component_detail {
template <class T>
std::unique_ptr<Component> MakeInstance() {
    if constexpr (std::is_abstract_v<T>) {
        return nullptr;
    } else {
        return std::make_unique<T>();
    }
}
}  // namespace component_detail

// Declares a component class to the engine: its type name, a fresh instance for copies, the chain
// of reflected fields from the base class down, and injection into its Construct. Put it first
// in the class body.
#define COMPONENT(Type, Base)                                                                                  \
public:                                                                                                        \
    static constexpr std::string_view TYPE_NAME = #Type;                                                       \
    std::string_view TypeName() const override { return TYPE_NAME; }                                           \
    std::unique_ptr<Component> NewInstance() const override { return component_detail::MakeInstance<Type>(); } \
    void VisitFields(FieldVisitor& fields) override {                                                          \
        Base::VisitFields(fields);                                                                             \
        fields.BeginLevel(TYPE_NAME);                                                                          \
        if constexpr (std::is_same_v<decltype(&Type::Reflect), void (Type::*)(FieldVisitor&)>) {               \
            this->Type::Reflect(fields);                                                                       \
        }                                                                                                      \
    }                                                                                                          \
    void InjectServices(IInstanceResolver& resolver) override { InvokeConstruct<Type>(*this, resolver); }      \
                                                                                                               \
private:

// Base of everything attached to a scene object. The engine calls the hooks; overrides never
// call a base hook.
class Component : public Object {
public:
    static constexpr std::string_view TYPE_NAME = "Component";

    virtual std::string_view TypeName() const = 0;
    virtual std::unique_ptr<Component> NewInstance() const = 0;
    virtual void VisitFields(FieldVisitor& fields) { (void)fields; }
    virtual void InjectServices(IInstanceResolver& resolver) { (void)resolver; }
    // A fresh component of the same type holding a copy of every saved field.
    virtual std::unique_ptr<Component> Clone() const;
    // Runs the operation of that name the class declares in its Reflect (fields.Operation), as
    // interface events call it (a button's click); false when the class has none. `argument` may
    // be null.
    bool InvokeOperation(std::string_view name, SceneObject* argument);
    bool HasOperation(std::string_view name) const;
    // Reports the bindings this component holds that cannot work, one line each ("onClick[2]:
    // Locking has no operation 'BtnLok'"); the scene loader runs it once every reference is set.
    virtual void CheckBindings(std::vector<std::string>& problems) const { (void)problems; }

    SceneObject& GetSceneObject() const { return *_owner; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const Time& GetTime() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasAwoken() const { return _awoken; }

    template <class T>
    T* GetComponent() const;

    // Runs the routine at once up to its first wait; it stops when this object goes inactive.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

protected:
    Component() = default;

    void Reflect(FieldVisitor& fields) { (void)fields; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }

private:
    friend class SceneObject;
    friend class World;

    SceneObject* _owner = nullptr;  // the owning object outlives its components
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledNow = false;  // OnEnable ran and OnDisable has not
    bool _destroyHooksDone = false;
    bool _injected = false;
    int _enabledFrame = 0;
};
