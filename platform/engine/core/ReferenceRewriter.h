#pragma once
#include <unordered_map>

#include "platform/engine/core/FieldVisitor.h"

// Points every reference into a copied tree at the copy, through arrays and records.
class ReferenceRewriter final : public FieldVisitor {
public:
    using Mapping = std::unordered_map<const Object*, Object*>;

    explicit ReferenceRewriter(const Mapping& mapping) : _mapping(mapping) {}
    void Visit(const FieldInfo& info, const FieldValue& value) override;

private:
    void Rewrite(const FieldValue& value);

    const Mapping& _mapping;
};
