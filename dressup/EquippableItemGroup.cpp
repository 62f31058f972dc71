/*
 * Registers the group's fields by name; only the item list may be empty.
 */
#include "dressup/EquippableItemGroup.h"

void EquippableItemGroup::Reflect(FieldVisitor& fields) {
    fields.Field("icon", icon);
    fields.Field("items", items, FieldFlags::CanBeEmpty);
    fields.Field("ItemType", ItemType);
}
