#pragma once
#include <cstring>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "platform/engine/core/FieldFlags.h"
#include "platform/engine/core/FieldValue.h"

class Component;
class SceneObject;

struct FieldInfo {
    std::string_view name;
    FieldFlags flags = FieldFlags::None;
};

// An operation interface events (a button's click) call by name, as a class declares it beside
// its fields. It holds a copy of the member pointer, so it can be run after the visit ends.
struct OperationInfo {
    using Thunk = void (*)(Component& self, const OperationInfo& info, SceneObject* argument);

    std::string_view name;  // a literal of the declaring class
    Thunk thunk = nullptr;
    alignas(void*) unsigned char operation[2 * sizeof(void*)] = {};  // read back by thunk only

    template <class P>
    static OperationInfo Of(std::string_view name, Thunk thunk, P pointer) {
        static_assert(sizeof(P) <= sizeof(operation) && std::is_trivially_copyable_v<P>);
        OperationInfo info{name, thunk};
        std::memcpy(info.operation, &pointer, sizeof(P));
        return info;
    }
    template <class P>
    P Pointer() const {
        P pointer;
        std::memcpy(&pointer, operation, sizeof(P));
        return pointer;
    }
    void Invoke(Component& self, SceneObject* argument) const { thunk(self, *this, argument); }
};

// Walks the fields a class lists once in its Reflect; the same list serves loading, copying,
// reference rewriting and the field checks.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // Called before the fields of each class level, base first.
    virtual void BeginLevel(std::string_view className) { (void)className; }
    // A component type the current class level requires on its own object.
    virtual void RequireComponent(std::type_index type, std::string_view typeName) {
        (void)type;
        (void)typeName;
    }
    virtual void Visit(const FieldInfo& info, const FieldValue& value) = 0;
    virtual void VisitOperation(const OperationInfo& info) { (void)info; }

    template <class T>
    void Field(std::string_view name, T& value, FieldFlags flags = FieldFlags::None) {
        Visit(FieldInfo{name, flags}, FieldValue::Of(value));
    }

    // An operation of class C, called with nothing or with the object a binding hands it.
    template <class C>
    void Operation(std::string_view name, void (C::*operation)()) {
        VisitOperation(OperationInfo::Of(name, &CallPlain<C>, operation));
    }
    template <class C>
    void Operation(std::string_view name, void (C::*operation)(SceneObject*)) {
        VisitOperation(OperationInfo::Of(name, &CallWithObject<C>, operation));
    }
    // An operation that is a fixed call of another (OnYes as Answer(true)), as a function without
    // captures: Operation<C>("OnYes", [](C& self, SceneObject*) { self.Answer(true); }).
    template <class C>
    void Operation(std::string_view name, void (*operation)(C&, SceneObject*)) {
        VisitOperation(OperationInfo::Of(name, &CallFunction<C>, operation));
    }

    template <class... Components>
    void Require() {
        (RequireComponent(std::type_index(typeid(Components)), Components::TYPE_NAME), ...);
    }

private:
    template <class C>
    static void CallPlain(Component& self, const OperationInfo& info, SceneObject* argument) {
        (void)argument;
        (static_cast<C&>(self).*info.Pointer<void (C::*)()>())();
    }
    template <class C>
    static void CallWithObject(Component& self, const OperationInfo& info, SceneObject* argument) {
        (static_cast<C&>(self).*info.Pointer<void (C::*)(SceneObject*)>())(argument);
    }
    template <class C>
    static void CallFunction(Component& self, const OperationInfo& info, SceneObject* argument) {
        info.Pointer<void (*)(C&, SceneObject*)>()(static_cast<C&>(self), argument);
    }
};
