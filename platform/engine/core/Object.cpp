/*
 * Ties an object's lifetime to its registry slot: marking it destroyed or deleting it makes its
 * handle stale.
 */
#include "platform/engine/core/Object.h"

Object::~Object() {
    if (_registry != nullptr) {
        // After MarkDestroyed the handle is already stale, so this call does nothing, even if the
        // slot has a new owner.
        _registry->Invalidate(_handle);
    }
}

void Object::RegisterIn(ObjectRegistry& registry) {
    _registry = &registry;
    _handle = registry.Register(*this);
}

void Object::MarkDestroyed() {
    if (_destroyed) {
        return;
    }
    _destroyed = true;
    if (_registry != nullptr) {
        _registry->Invalidate(_handle);
    }
}
