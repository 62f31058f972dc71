#pragma once
#include <utility>
#include <vector>

#include "platform/engine/core/FieldVisitor.h"

// Lists the saved fields of one object in reflection order; two objects of one class list the
// same fields at the same positions, which is what copying relies on.
class FieldCollector final : public FieldVisitor {
public:
    struct Entry {
        FieldInfo info;
        FieldValue value;
    };

    void Visit(const FieldInfo& info, const FieldValue& value) override {
        if (!HasFlag(info.flags, FieldFlags::NotSaved)) {
            _entries.push_back({info, value});
        }
    }
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};
