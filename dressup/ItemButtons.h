#pragma once
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"

class SampleButtonRow;
class SceneObject;
class World;

// The item buttons of the selected group: the two editor-made samples first, then clones of the
// first made as a group needs more (kept for the next group), each lock overlay named after its
// position so an unlock is kept per position.
class ItemButtons final {
public:
    static constexpr const char* BUTTON_PREFIX = "BtnItem";

    // Makes buttons until there are `count`, places the first `count` on `row` and hides the
    // rest; the caller fits the panel first. `where` names the screen in the error of a sample
    // without a lock overlay.
    static void Lay(World& world, const SampleButtonRow& row, SceneObject* sample, SceneObject* panel,
                    std::vector<Ref<SceneObject>>& buttons, int count, const std::string& where);
};
