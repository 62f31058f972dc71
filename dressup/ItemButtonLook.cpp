/*
 * Writes the visible state of an item button straight from the arguments and keeps none itself.
 * The same button can serve one group after another, so a picture is replaced even by nothing, and
 * an overlay that is not unlocked gets its button and animator put back.
 */
#include "dressup/ItemButtonLook.h"

#include <memory>

#include "dressup/EquippableItem.h"
#include "dressup/Locking.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"

void ItemButtonLook::ShowIcon(const EquippableItem* item, Image* image) {
    // These defaults are written for a null item too, which clears the picture of the item shown
    // before.
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    if (item != nullptr) {
        item->GetIcon(sprite, color);
    }
    if (image != nullptr) {
        image->SetSprite(sprite);
        image->SetColor(color);
    }
}

void ItemButtonLook::ShowLock(SceneObject& lock, bool unlocked, bool itemLocks) {
    if (unlocked) {
        lock.SetActive(false);
        return;
    }
    lock.SetActive(itemLocks);
    if (auto* lockButton = lock.GetComponent<Button>()) {
        // Locking::UnLockObject disables this button, so an overlay reused for another item has to
        // be made clickable again.
        lockButton->SetEnabled(true);
    }
    // An overlay that played its unlock on another group's item shows this group's lock at rest.
    if (auto* animator = lock.GetComponent<Animator>()) {
        animator->SetBool(Locking::STAR_EXIT, false);
    }
}
