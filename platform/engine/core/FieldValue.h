/*
 * Lets code read, write and copy a field without knowing its C++ type. FieldValue pairs the
 * field's address with a FieldOps table, and OpsFor builds that table once per type by choosing a
 * FieldKind at compile time. Callers branch on Kind() and then use the accessors of that kind.
 * Structs and arrays lead on to further FieldValues, through a visitor or Element, so nested data
 * is walked recursively.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/EnumTraits.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"

// Only declared here, because FieldVisitor.h includes this header; references to it are all that
// is needed.
class FieldVisitor;

// CopySaved in Component.cpp walks Struct and Array item by item and hands the other kinds to copy
// whole, so a new kind that can contain records needs its own case there.
enum class FieldKind { Bool, Int32, Float, Double, String, Enum, FloatTuple, Ref, Struct, Array, Asset };

// Per-type operations behind a type-erased field; one static table per C++ type.
struct FieldOps {
    FieldKind kind;
    std::string_view typeName;
    // Set for every kind, unlike the operations below, which stay null outside their own kind.
    void (*copy)(void* destination, const void* source);
    // Enum
    std::size_t enumSize = 0;
    long long (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, long long) = nullptr;
    std::span<const std::pair<std::string_view, long long>> (*enumMembers)() = nullptr;
    // FloatTuple: Vector2, Vector3, Color
    int tupleSize = 0;
    // Ref
    std::type_index (*refTarget)() = nullptr;
    bool (*refAccepts)(Object*) = nullptr;
    std::string_view refTargetName = {};
    // Struct
    void (*visitStruct)(void*, FieldVisitor&) = nullptr;
    // Array
    std::size_t (*arraySize)(const void*) = nullptr;
    void (*arrayResize)(void*, std::size_t) = nullptr;
    void* (*arrayElement)(void*, std::size_t) = nullptr;
    // A function, so the element type's table is looked up only when an element is asked for.
    const FieldOps* (*elementOps)() = nullptr;
    // Asset: a std::shared_ptr<const T> where T names its kind in ASSET_KIND ("sprite"); scene
    // files give it as {"<kind>": "<resource path>"} and a loader of that kind fills it.
    std::string_view assetKind = {};
    // A function because std::type_index has no default constructor; a null pointer can stand for
    // "not an asset".
    std::type_index (*assetType)() = nullptr;
    void (*setAsset)(void*, std::shared_ptr<const void>) = nullptr;
    bool (*hasAsset)(const void*) = nullptr;
    std::shared_ptr<const void> (*getAsset)(const void*) = nullptr;
};

// Declared ahead of its definition because FieldValue::Of calls it. The table returned is static,
// so keeping its address is fine.
template <class T>
const FieldOps& OpsFor();

// One reflected value: where it lives and how to read and write it.
class FieldValue {
public:
    // Owns nothing: the field must outlive this view. Copies of the view refer to the same field.
    FieldValue(void* pointer, const FieldOps& ops) : _pointer(pointer), _ops(&ops) {}

    template <class T>
    static FieldValue Of(T& value) {
        return FieldValue(&value, OpsFor<T>());
    }

    FieldKind Kind() const { return _ops->kind; }
    const FieldOps& Ops() const { return *_ops; }
    void* Pointer() const { return _pointer; }
    // Unchecked cast: T must be exactly the type the view was made from.
    template <class T>
    T& As() const {
        return *static_cast<T*>(_pointer);
    }

    // Uses this side's table for both addresses, so source must view a field of the same C++ type.
    void CopyFrom(const FieldValue& source) const { _ops->copy(_pointer, source._pointer); }

    // The kind-specific accessors from here on do not check Kind(). Calling one on another kind
    // can go through a null function pointer, so test the kind first.
    long long GetEnum() const { return _ops->getEnum(_pointer); }
    void SetEnum(long long value) const { _ops->setEnum(_pointer, value); }
    float* TupleData() const { return static_cast<float*>(_pointer); }
    // Reinterprets the address without adjusting it, which relies on RefBase lying at the very
    // start of each Ref<T>.
    RefBase& AsRef() const { return *static_cast<RefBase*>(_pointer); }
    bool RefAccepts(Object* object) const { return _ops->refAccepts(object); }
    std::type_index RefTarget() const { return _ops->refTarget(); }
    void VisitStruct(FieldVisitor& visitor) const { _ops->visitStruct(_pointer, visitor); }
    std::size_t ArraySize() const { return _ops->arraySize(_pointer); }
    // May move the elements, so views obtained from Element before a resize must be fetched again.
    void ResizeArray(std::size_t size) const { _ops->arrayResize(_pointer, size); }
    std::string_view AssetKind() const { return _ops->assetKind; }
    std::type_index AssetType() const { return _ops->assetType(); }
    // The caller guarantees `asset` points at an object of AssetType() (or is empty).
    void SetAsset(std::shared_ptr<const void> asset) const { _ops->setAsset(_pointer, std::move(asset)); }
    bool HasAsset() const { return _ops->hasAsset(_pointer); }
    // The asset held, as AssetType().
    std::shared_ptr<const void> GetAsset() const { return _ops->getAsset(_pointer); }
    FieldValue Element(std::size_t index) const { return FieldValue(_ops->arrayElement(_pointer, index), *_ops->elementOps()); }

private:
    void* _pointer;
    const FieldOps* _ops;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

template <class T>
struct IsAssetHandle : std::false_type {};
// Matches only a pointer to const whose type names an ASSET_KIND; a std::shared_ptr<T> to
// non-const is not an asset field.
template <class T>
requires requires { T::ASSET_KIND; }
struct IsAssetHandle<std::shared_ptr<const T>> : std::true_type {
    using Asset = T;
};

// Reflect has to be public to satisfy this; a protected one leaves the type unreflectable.
template <class T>
concept ReflectedStruct = requires(T& value, FieldVisitor& visitor) {
    value.Reflect(visitor);
};

template <class T>
void CopyAs(void* destination, const void* source) {
    *static_cast<T*>(destination) = *static_cast<const T*>(source);
}

template <class T>
const FieldOps& OpsFor() {
    // The first matching branch wins, so a type listed by name keeps its kind even if it also has
    // a Reflect. The initial Bool is a placeholder that each accepted branch overwrites.
    static const FieldOps ops = [] {
        FieldOps result{FieldKind::Bool, typeid(T).name(), &CopyAs<T>};
        if constexpr (std::is_same_v<T, bool>) {
            result.kind = FieldKind::Bool;
            result.typeName = "bool";
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            result.kind = FieldKind::Int32;
            result.typeName = "int";
        } else if constexpr (std::is_same_v<T, float>) {
            result.kind = FieldKind::Float;
            result.typeName = "float";
        } else if constexpr (std::is_same_v<T, double>) {
            result.kind = FieldKind::Double;
            result.typeName = "double";
        } else if constexpr (std::is_same_v<T, std::string>) {
            result.kind = FieldKind::String;
            result.typeName = "text";
        } else if constexpr (std::is_enum_v<T>) {
            result.kind = FieldKind::Enum;
            result.typeName = "enumeration";
            result.enumSize = sizeof(T);
            result.getEnum = [](const void* p) { return static_cast<long long>(*static_cast<const T*>(p)); };
            // The number is not compared with the members: with a std::uint8_t underlying type,
            // 257 is stored as 1.
            result.setEnum = [](void* p, long long v) { *static_cast<T*>(p) = static_cast<T>(v); };
            result.enumMembers = &EnumMembers<T>;
        } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Color>) {
            // TupleData treats the object as consecutive floats, hence the layout check. Color has
            // four floats, so 16 / 4 gives a tupleSize of 4.
            static_assert(std::is_standard_layout_v<T> && sizeof(T) % sizeof(float) == 0);
            result.kind = FieldKind::FloatTuple;
            result.typeName = std::is_same_v<T, Color> ? "colour" : "vector";
            result.tupleSize = static_cast<int>(sizeof(T) / sizeof(float));
        } else if constexpr (IsRef<T>::value) {
            using Target = typename IsRef<T>::Target;
            result.kind = FieldKind::Ref;
            result.typeName = "reference";
            result.refTarget = [] { return std::type_index(typeid(Target)); };
            // False for null as well, so clearing a reference cannot be decided by this test.
            result.refAccepts = [](Object* object) { return dynamic_cast<Target*>(object) != nullptr; };
            if constexpr (requires { Target::TYPE_NAME; }) {
                result.refTargetName = Target::TYPE_NAME;
            } else {
                // This text depends on the compiler, so it suits messages, not stored data.
                result.refTargetName = typeid(Target).name();
            }
        } else if constexpr (IsAssetHandle<T>::value) {
            using Asset = typename IsAssetHandle<T>::Asset;
            result.kind = FieldKind::Asset;
            result.typeName = "asset";
            result.assetKind = Asset::ASSET_KIND;
            result.assetType = [] { return std::type_index(typeid(Asset)); };
            // The cast back from void is unchecked; ownership is shared with the caller's pointer,
            // not duplicated.
            result.setAsset = [](void* p, std::shared_ptr<const void> asset) {
                *static_cast<T*>(p) = std::static_pointer_cast<const Asset>(std::move(asset));
            };
            result.hasAsset = [](const void* p) { return *static_cast<const T*>(p) != nullptr; };
            result.getAsset = [](const void* p) -> std::shared_ptr<const void> { return *static_cast<const T*>(p); };
        } else if constexpr (IsVector<T>::value) {
            using Element = typename IsVector<T>::Element;
            result.kind = FieldKind::Array;
            result.typeName = "array";
            result.arraySize = [](const void* p) { return static_cast<const T*>(p)->size(); };
            result.arrayResize = [](void* p, std::size_t n) { static_cast<T*>(p)->resize(n); };
            // Needs a real element address, which rules out std::vector<bool>, whose elements are
            // proxies. The index is not range checked.
            result.arrayElement = [](void* p, std::size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
            result.elementOps = [] { return &OpsFor<Element>(); };
        } else if constexpr (ReflectedStruct<T>) {
            result.kind = FieldKind::Struct;
            result.typeName = "record";
            result.visitStruct = [](void* p, FieldVisitor& visitor) { static_cast<T*>(p)->Reflect(visitor); };
        } else {
            // The condition depends on T, so it fails only for types that reach this branch, such
            // as raw pointers or 64-bit integers.
            static_assert(sizeof(T) == 0, "this field type cannot be reflected");
        }
        return result;
    }();
    return ops;
}
