#pragma once

class EquippableItem;
class Image;
class SceneObject;

// What an item button shows: the item's picture on its child 0, the lock overlay on its child 1.
class ItemButtonLook final {
public:
    ItemButtonLook() = delete;

    // The item's icon in its colour; none and white for a missing item.
    static void ShowIcon(const EquippableItem* item, Image* image);
    // The overlay of a locked item at rest, or none once the position was unlocked for good.
    static void ShowLock(SceneObject& lock, bool unlocked, bool itemLocks);
};
