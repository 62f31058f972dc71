#pragma once
#include <memory>
#include <vector>

#include "dressup/EquippableItem.h"
#include "dressup/EquippableItemType.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/Sprite.h"
#include "util/CheckedBehaviour.h"

// One tab of the wardrobe: its button picture, its item templates and how the camera frames it.
// A camera among the group object's children gives the framing.
class EquippableItemGroup final : public CheckedBehaviour {
    COMPONENT(EquippableItemGroup, CheckedBehaviour)

public:
    std::shared_ptr<const Sprite> icon;
    std::vector<Ref<EquippableItem>> items;
    EquippableItemType ItemType = EquippableItemType{0};

protected:
    void Reflect(FieldVisitor& fields);
};
