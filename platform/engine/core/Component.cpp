#include "platform/engine/core/Component.h"

#include "platform/engine/core/FieldCollector.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"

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
    for (std::size_t i = 0; i < from.Entries().size() && i < to.Entries().size(); ++i) {
        to.Entries()[i].value.CopyFrom(from.Entries()[i].value);
    }
    copy->_enabled = _enabled;
    return copy;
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
        Log::Error("Routine not started: " + std::string(TypeName()) + " on " + _owner->Name() +
                   " is not active");
        return {};
    }
    return GetWorld().Routines().Start(std::move(routine), *this);
}

void Component::StopCoroutine(RoutineHandle handle) { GetWorld().Routines().Stop(handle); }

void Component::StopAllCoroutines() { GetWorld().Routines().StopAll(*this); }
