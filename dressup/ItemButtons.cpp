/*
 * Grows the button list to the wanted count, then walks the whole list to show, hide and place.
 * Nothing is removed: going from 6 items to 4 hides buttons 4 and 5, and going back to 6 shows
 * them again without cloning.
 */
#include "dressup/ItemButtons.h"

#include "dressup/ItemLocks.h"
#include "dressup/SampleButtonRow.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"

void ItemButtons::Lay(World& world, const SampleButtonRow& row, SceneObject* sample, SceneObject* panel,
                      std::vector<Ref<SceneObject>>& buttons, int count, const std::string& where) {
    for (int index = static_cast<int>(buttons.size()); index < count && sample != nullptr && panel != nullptr; ++index) {
        SceneObject& clone = row.Clone(world, *sample, *panel, BUTTON_PREFIX, index);
        if (SceneObject* lock = SampleButtonRow::ChildAt(&clone, 1)) {
            // The name becomes part of the preference key, so it must match what ItemLocks::KeyOf
            // predicts for a position without a button: "Lock3" for index 3.
            lock->SetName(ItemLocks::LOCK_PREFIX + std::to_string(index));
        } else {
            Log::Error(where + ": BtnItem0 has no lock overlay as its second child; '" + clone.Name() + "' cannot be locked");
        }
        buttons.emplace_back(&clone);
    }
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        SceneObject* button = buttons[static_cast<std::size_t>(i)].Get();
        if (button == nullptr) {
            continue;
        }
        button->SetActive(i < count);
        if (i < count) {
            // Older buttons are placed again as well, since the row may now be fitted to a
            // different count.
            button->GetTransform().SetLocalPosition(row.PositionOf(i));
        }
    }
}
