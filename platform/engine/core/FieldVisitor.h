#pragma once
#include <string_view>
#include <typeindex>

#include "platform/engine/core/FieldFlags.h"
#include "platform/engine/core/FieldValue.h"

struct FieldInfo {
    std::string_view name;
    FieldFlags flags = FieldFlags::None;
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

    template <class T>
    void Field(std::string_view name, T& value, FieldFlags flags = FieldFlags::None) {
        Visit(FieldInfo{name, flags}, FieldValue::Of(value));
    }

    template <class... Components>
    void Require() {
        (RequireComponent(std::type_index(typeid(Components)), Components::TYPE_NAME), ...);
    }
};
