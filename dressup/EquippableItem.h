#pragma once
#include <memory>
#include <vector>

#include "dressup/Slot.h"
#include "platform/engine/core/Color.h"
#include "platform/engine/render/Sprite.h"
#include "util/CheckedBehaviour.h"

class SpriteRenderer;

// One wearable item, on an object template: the slots it occupies, the picture of its button and
// whether it starts locked. The doll wears copies of these templates.
class EquippableItem final : public CheckedBehaviour {
    COMPONENT(EquippableItem, CheckedBehaviour)

public:
    std::vector<Slot> neededSlots;
    std::shared_ptr<const Sprite> iconSprite;
    Color iconColor = Color::White();
    bool locking = false;

    // The picture and tint for the item's button; both are left as the caller preset them when
    // the item has nothing to show.
    void GetIcon(std::shared_ptr<const Sprite>& outIconSprite, Color& outIconColor) const;

    // The nearest item at or above the renderer's object; null for a null renderer or when there is none.
    static EquippableItem* GetEquippableItemToWhichSpriteBelongs(const SpriteRenderer* spr);

protected:
    void Reflect(FieldVisitor& fields);
};
