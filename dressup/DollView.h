#pragma once
#include <optional>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Rect.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/LandscapeLayout.h"
#include "platform/engine/ui/RectTransform.h"

class EquippableItemGroup;
class FrameBox;

// Where the doll stands in a landscape window: each framing's box (FrameBox) is fitted whole into
// `area`, the part of the screen beside the item panel, and refitted at once when the window
// changes shape. Portrait windows keep the framings drawn for the phone. On the camera, beside
// GameDressUp.
class DollView final : public Component {
    COMPONENT(DollView, Component)

public:
    struct Framing {
        Vector3 position;
        float orthographicSize = 0.0f;
    };

    void Construct(Screen& screen) { _screen = &screen; }

    // The camera's place and size for the group (null: the whole doll) in a landscape window;
    // nothing in a portrait one.
    std::optional<Framing> LandscapeFramingOf(const EquippableItemGroup* group) const;
    // The box `box` fitted into the area, for a camera at depth `depth`.
    std::optional<Framing> Fit(const FrameBox& box, float depth) const;

protected:
    void LateUpdate() override;
    void Reflect(FieldVisitor& fields);

private:
    struct Shown {
        bool landscape = false;
        int width = 0;
        int height = 0;
        Rect area;
        Rect safeArea;
        bool operator==(const Shown&) const = default;
    };
    void PlaceBannerAnchors();

    Ref<LandscapeLayout> _layout;
    Ref<RectTransform> _area;
    std::optional<Shown> _shown;
    Screen* _screen = nullptr;  // owned by the platform layer, which outlives scenes
};
