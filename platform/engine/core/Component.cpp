#include "platform/engine/core/Component.h"

#include <optional>

#include "platform/engine/core/FieldCollector.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"

namespace {

void CopySaved(const FieldValue& to, const FieldValue& from);

void CopyEntries(const FieldCollector& to, const FieldCollector& from) {
    for (std::size_t i = 0; i < from.Entries().size() && i < to.Entries().size(); ++i) {
        CopySaved(to.Entries()[i].value, from.Entries()[i].value);
    }
}

// Records, alone or in arrays, are copied field by field so that their NotSaved fields stay unset too.
void CopySaved(const FieldValue& to, const FieldValue& from) {
    switch (to.Kind()) {
        case FieldKind::Struct: {
            FieldCollector source;
            from.VisitStruct(source);
            FieldCollector target;
            to.VisitStruct(target);
            CopyEntries(target, source);
            break;
        }
        case FieldKind::Array:
            to.ResizeArray(from.ArraySize());
            for (std::size_t i = 0; i < from.ArraySize(); ++i) {
                CopySaved(to.Element(i), from.Element(i));
            }
            break;
        default: to.CopyFrom(from); break;
    }
}

}  // namespace

std::unique_ptr<Component> Component::Clone() const {
    std::unique_ptr<Component> copy = NewInstance();
    if (copy == nullptr) {
        return nullptr;
    }
    // Reading only: reflection hands out mutable views, so the source is visited through a cast.
    FieldCollector from;
    const_cast<Component*>(this)->VisitFields(from);
    FieldCollector to;
    copy->VisitFields(to);
    CopyEntries(to, from);
    copy->_enabled = _enabled;
    return copy;
}

namespace {

// Finds one declared operation by name: the first declaration, base class first. The operation
// runs after the visit, so one that destroys its component at once leaves no visit half done.
class OperationFinder final : public FieldVisitor {
public:
    explicit OperationFinder(std::string_view name) : _name(name) {}

    void Visit(const FieldInfo& info, const FieldValue& value) override {
        (void)info;
        (void)value;
    }
    void VisitOperation(const OperationInfo& info) override {
        if (!_found && info.name == _name) {
            _found = info;
        }
    }
    const std::optional<OperationInfo>& Found() const { return _found; }

private:
    std::string_view _name;
    std::optional<OperationInfo> _found;
};

}  // namespace

bool Component::InvokeOperation(std::string_view name, SceneObject* argument) {
    OperationFinder finder(name);
    VisitFields(finder);
    if (!finder.Found()) {
        return false;
    }
    finder.Found()->Invoke(*this, argument);
    return true;
}

bool Component::HasOperation(std::string_view name) const {
    OperationFinder finder(name);
    // Reading only: reflection hands out mutable views, so this is visited through a cast.
    const_cast<Component*>(this)->VisitFields(finder);
    return finder.Found().has_value();
}

Transform& Component::GetTransform() const { return _owner->GetTransform(); }
World& Component::GetWorld() const { return _owner->GetWorld(); }
const Time& Component::GetTime() const { return _owner->GetWorld().GetTime(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    GetWorld().RefreshComponent(*this);
}

bool Component::IsActiveAndEnabled() const { return _enabledNow && !IsDestroyed(); }

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (IsDestroyed() || !_owner->IsActiveInHierarchy()) {
        Log::Error("Routine not started: " + std::string(TypeName()) + " on " + _owner->Name() + " is not active");
        return {};
    }
    return GetWorld().Routines().Start(std::move(routine), *this);
}

void Component::StopCoroutine(RoutineHandle handle) { GetWorld().Routines().Stop(handle); }

void Component::StopAllCoroutines() { GetWorld().Routines().StopAll(*this); }
