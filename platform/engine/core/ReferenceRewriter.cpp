/*
 * Walks an object's fields and swaps each reference found in the mapping for its counterpart.
 * Visit skips fields flagged NotSaved, and Rewrite recurses through array elements and, by passing
 * itself as the visitor, through struct fields.
 */
#include "platform/engine/core/ReferenceRewriter.h"

void ReferenceRewriter::Visit(const FieldInfo& info, const FieldValue& value) {
    if (!HasFlag(info.flags, FieldFlags::NotSaved)) {
        Rewrite(value);
    }
}

void ReferenceRewriter::Rewrite(const FieldValue& value) {
    switch (value.Kind()) {
        case FieldKind::Ref: {
            auto found = _mapping.find(value.AsRef().GetObject());
            // A reference to an object outside the mapping stays as it is, so the copy shares that
            // object with the source.
            if (found != _mapping.end()) {
                value.AsRef().Assign(found->second);
            }
            break;
        }
        case FieldKind::Array:
            for (std::size_t i = 0; i < value.ArraySize(); ++i) {
                Rewrite(value.Element(i));
            }
            break;
        case FieldKind::Struct: value.VisitStruct(*this); break;
        default: break;
    }
}
