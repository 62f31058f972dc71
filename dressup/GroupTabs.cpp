/*
 * Builds a row with one slot per group and fills it from the two samples and from clones of the
 * first. A slot whose source object is null stays an empty reference, so the returned list has the
 * length of the group list, and index i means group i in both methods. ShowSelected skips such
 * gaps.
 */
#include "dressup/GroupTabs.h"

#include "dressup/EquippableItemGroup.h"
#include "dressup/SampleButtonRow.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Image.h"

std::vector<Ref<SceneObject>> GroupTabs::Make(World& world, SceneObject* sample0, SceneObject* sample1, SceneObject* panel,
                                              const std::vector<Ref<EquippableItemGroup>>& groups) {
    int n = static_cast<int>(groups.size());
    SampleButtonRow row = SampleButtonRow::FromSamples(sample0, sample1);
    row.FitPanel(panel, n);
    std::vector<Ref<SceneObject>> tabs(static_cast<std::size_t>(n));
    if (sample1 != nullptr) {
        // With a single group sample1 is hidden and only slot 0 is filled.
        if (n < 2) {
            sample1->SetActive(false);
        } else {
            tabs[1] = sample1;
        }
    }
    if (sample0 != nullptr) {
        if (n == 0) {
            sample0->SetActive(false);
        } else {
            tabs[0] = sample0;
        }
    }
    // Starts at 2 because the samples own the first two slots: five groups give clones 2, 3 and 4.
    // Without sample0 or the panel nothing is cloned and those slots stay empty.
    for (int i = 2; i < n && sample0 != nullptr && panel != nullptr; ++i) {
        tabs[static_cast<std::size_t>(i)] = &row.Clone(world, *sample0, *panel, BUTTON_PREFIX, i);
    }
    for (int i = 0; i < n; ++i) {
        const EquippableItemGroup* group = groups[static_cast<std::size_t>(i)].Get();
        if (Image* icon = SampleButtonRow::ImageOfChild(tabs[static_cast<std::size_t>(i)].Get(), 0);
            icon != nullptr && group != nullptr) {
            icon->SetSprite(group->icon);
        }
    }
    return tabs;
}

void GroupTabs::ShowSelected(const std::vector<Ref<SceneObject>>& tabs, int selected,
                             const std::shared_ptr<const Sprite>& background,
                             const std::shared_ptr<const Sprite>& selectedBackground) {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // The background goes on the tab's own Image, the icon on that of child 0, so neither
        // sprite replaces the other.
        if (auto* image = tabs[i] ? tabs[i]->GetComponent<Image>() : nullptr) {
            // An index outside the list, such as -1, leaves every tab with the plain background.
            image->SetSprite(static_cast<int>(i) == selected ? selectedBackground : background);
        }
    }
}
