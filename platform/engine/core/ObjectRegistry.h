#pragma once
#include <cstdint>
#include <vector>

class Object;

// Slot table behind every Ref: a slot keeps its generation when freed, so a handle to a destroyed
// object never finds the object that reuses its slot.
class ObjectRegistry final {
public:
    struct Handle {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;  // 0 never names a live object
    };

    Handle Register(Object& object);
    // Handles read empty from now on; the slot is reused later with a new generation.
    void Invalidate(Handle handle);
    Object* Resolve(Handle handle) const;
    std::size_t LiveCount() const { return _liveCount; }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };

    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _freeSlots;
    std::size_t _liveCount = 0;
};
