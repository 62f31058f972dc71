/*
 * Hands out slot handles and checks them by generation. Register takes a freed slot before growing
 * the table, Invalidate empties a slot and raises its generation, and Resolve finds an object only
 * when the handle's generation matches the slot's.
 */
#include "platform/engine/core/ObjectRegistry.h"

ObjectRegistry::Handle ObjectRegistry::Register(Object& object) {
    std::uint32_t index = 0;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Slot& slot = _slots[index];
    slot.object = &object;
    ++_liveCount;
    return {index, slot.generation};
}

void ObjectRegistry::Invalidate(Handle handle) {
    // A stale or repeated handle stops here, so a slot cannot enter the free list twice.
    if (Resolve(handle) == nullptr) {
        return;
    }
    Slot& slot = _slots[handle.index];
    slot.object = nullptr;
    ++slot.generation;
    // A wrapped counter skips 0, which Resolve treats as no object.
    if (slot.generation == 0) {
        slot.generation = 1;
    }
    _freeSlots.push_back(handle.index);
    --_liveCount;
}

Object* ObjectRegistry::Resolve(Handle handle) const {
    if (handle.generation == 0 || handle.index >= _slots.size()) {
        return nullptr;
    }
    const Slot& slot = _slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}
