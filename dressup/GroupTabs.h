#pragma once
#include <memory>
#include <vector>

#include "platform/engine/core/Ref.h"

class EquippableItemGroup;
class SceneObject;
class Sprite;
class World;

// The row of group tabs: the two editor-made samples are the first two tabs, each further group
// gets a clone beside them (SampleButtonRow), each shows its group's icon, and the selected one
// its own background.
class GroupTabs final {
public:
    static constexpr const char* BUTTON_PREFIX = "BtnItemGroup";

    // One tab per group, in order; a sample with no group to show is hidden.
    static std::vector<Ref<SceneObject>> Make(World& world, SceneObject* sample0, SceneObject* sample1, SceneObject* panel,
                                              const std::vector<Ref<EquippableItemGroup>>& groups);
    static void ShowSelected(const std::vector<Ref<SceneObject>>& tabs, int selected,
                             const std::shared_ptr<const Sprite>& background,
                             const std::shared_ptr<const Sprite>& selectedBackground);
};
