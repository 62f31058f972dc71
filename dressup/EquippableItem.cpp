/*
 * Supplies an item's icon and finds the item that a sprite is part of.
 */
#include "dressup/EquippableItem.h"

#include "dressup/ActiveSubtree.h"
#include "platform/engine/render/SpriteRenderer.h"

void EquippableItem::Reflect(FieldVisitor& fields) {
    fields.Field("neededSlots", neededSlots);
    fields.Field("iconSprite", iconSprite, FieldFlags::CanBeNull);
    fields.Field("iconColor", iconColor);
    fields.Field("locking", locking);
}

// With neither an icon nor an active renderer, both outputs keep the caller's values, so set them
// beforehand.
void EquippableItem::GetIcon(std::shared_ptr<const Sprite>& outIconSprite, Color& outIconColor) const {
    if (iconSprite != nullptr) {
        outIconSprite = iconSprite;
        outIconColor = iconColor;
        return;
    }
    if (const SpriteRenderer* renderer = ActiveSubtree::FindFirst<SpriteRenderer>(GetSceneObject())) {
        outIconSprite = renderer->GetSprite();
        outIconColor = renderer->GetColor();
    }
}

EquippableItem* EquippableItem::GetEquippableItemToWhichSpriteBelongs(const SpriteRenderer* spr) {
    if (spr == nullptr) {
        return nullptr;
    }
    // The walk starts at the sprite's own object and goes up, so the nearest item wins when items
    // are nested.
    for (const SceneObject* object = &spr->GetSceneObject(); object != nullptr; object = object->Parent()) {
        if (auto* item = object->GetComponent<EquippableItem>()) {
            return item;
        }
    }
    return nullptr;
}
