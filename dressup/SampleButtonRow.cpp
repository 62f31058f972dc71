/*
 * Works out an origin and a step from the local positions of two sample objects and places further
 * buttons from them. FromSamples builds the row; FitPanel and Clone then read that layout without
 * changing it. The static lookups need no row and answer a missing button or child with -1 or
 * null.
 */
#include "dressup/SampleButtonRow.h"

#include <cmath>

#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

SampleButtonRow SampleButtonRow::FromSamples(const SceneObject* first, const SceneObject* second) {
    if (first == nullptr || second == nullptr) {
        return {};
    }
    Vector3 origin = first->GetTransform().LocalPosition();
    return {origin, second->GetTransform().LocalPosition() - origin};
}

void SampleButtonRow::FitPanel(SceneObject* panel, int count) const {
    if (auto* rect = panel != nullptr ? panel->GetComponent<RectTransform>() : nullptr) {
        auto n = static_cast<float>(count);
        // The step may run left or down, so its sign is dropped: a step of (0, -120) with 5
        // buttons gives a size of 0 by 600.
        rect->SetSize({std::fabs(_step.x * n), std::fabs(_step.y * n)});
    }
}

SceneObject& SampleButtonRow::Clone(World& world, const SceneObject& sample, SceneObject& panel, const std::string& prefix,
                                    int index) const {
    SceneObject& clone = world.Instantiate(sample, &panel);
    clone.SetName(prefix + std::to_string(index));
    // The place is local to the panel, and index 0 falls exactly on the first sample's position.
    clone.GetTransform().SetLocalPosition(PositionOf(index));
    return clone;
}

int SampleButtonRow::IndexOf(const std::vector<Ref<SceneObject>>& buttons, const SceneObject* button) {
    if (button == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] == button) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

SceneObject* SampleButtonRow::ChildAt(const SceneObject* button, std::size_t index) {
    if (button == nullptr || button->Children().size() <= index) {
        return nullptr;
    }
    return button->Children()[index].get();
}

Image* SampleButtonRow::ImageOfChild(const SceneObject* button, std::size_t index) {
    SceneObject* child = ChildAt(button, index);
    return child != nullptr ? child->GetComponent<Image>() : nullptr;
}
