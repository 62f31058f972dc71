/*
 * Weak references that hold a registry pointer and a handle instead of the object's address, so
 * each access looks the object up again and gives null once it is destroyed. The untyped base does
 * the lookup and assignment; the template adds the type, casts on the way in and out, and reads
 * like a pointer.
 */
#pragma once
#include <concepts>
#include <cstddef>
#include <type_traits>

#include "platform/engine/core/Object.h"

// A weak handle (registry slot + generation) to an object; reads empty once the object is destroyed.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* object) {
        // A destroyed object gives an empty reference, and so does one not yet registered, as its
        // registry is null.
        if (object != nullptr && !object->IsDestroyed()) {
            _registry = object->Registry();
            _handle = object->Handle();
        }
    }

    // The registry itself is not tracked, so it must outlive the references into it.
    Object* GetObject() const { return _registry != nullptr ? _registry->Resolve(_handle) : nullptr; }
    bool IsEmpty() const { return GetObject() == nullptr; }
    void Reset() { *this = RefBase(); }
    void Assign(const Object* object) { *this = RefBase(object); }

private:
    ObjectRegistry* _registry = nullptr;
    ObjectRegistry::Handle _handle;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                          // NOLINT: a Ref reads like a pointer
    Ref(T* object) : RefBase(ToObject(object)) {}   // NOLINT
    Ref(T& object) : RefBase(ToObject(&object)) {}  // NOLINT
    // Goes through Get, so a source whose object is gone gives an empty Ref.
    template <class U>
    requires(std::convertible_to<U*, T*> && !std::same_as<U, T>) Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

    T* Get() const {
        Object* object = GetObject();
        // T may be an interface outside the Object hierarchy, which only dynamic_cast can reach.
        // The static_cast checks nothing, so an object given to Assign must really be a T.
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(object);
        } else {
            return dynamic_cast<T*>(object);
        }
    }
    T* operator->() const { return Get(); }
    // Null is not checked here, so test the Ref before dereferencing it.
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& ref, std::nullptr_t) { return ref.Get() == nullptr; }
    // Two Refs whose objects are both gone compare equal, since both read null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& ref, const T* object) { return ref.Get() == object; }

private:
    static const Object* ToObject(T* object) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return object;
        } else {
            return dynamic_cast<const Object*>(object);
        }
    }
};
