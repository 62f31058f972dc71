#pragma once
#include <vector>

#include "dressup/EquippableItem.h"
#include "platform/engine/core/Ref.h"
#include "util/CheckedBehaviour.h"

// One look the surprise button can dress the doll in: item templates a designer put together, by
// the part of the outfit each can be. A dress stands for a top and a bottom.
class SurpriseLook final : public CheckedBehaviour {
    COMPONENT(SurpriseLook, CheckedBehaviour)

public:
    std::vector<Ref<EquippableItem>> dresses;
    std::vector<Ref<EquippableItem>> tops;
    std::vector<Ref<EquippableItem>> bottoms;
    std::vector<Ref<EquippableItem>> shoes;
    std::vector<Ref<EquippableItem>> hair;
    std::vector<Ref<EquippableItem>> accessories;
    std::vector<Ref<EquippableItem>> backgrounds;

protected:
    void Reflect(FieldVisitor& fields);
};
