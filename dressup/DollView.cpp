#include "dressup/DollView.h"

#include <algorithm>

#include "ads/core/UiSaveAreaAnchor.h"
#include "dressup/ActiveSubtree.h"
#include "dressup/EquippableItemGroup.h"
#include "dressup/FrameBox.h"
#include "dressup/GameDressUp.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"

void DollView::Reflect(FieldVisitor& fields) {
    fields.Field("layout", _layout);
    fields.Field("area", _area);
}

std::optional<DollView::Framing> DollView::LandscapeFramingOf(const EquippableItemGroup* group) const {
    const LandscapeLayout* layout = _layout.Get();
    if (layout == nullptr || !layout->Landscape()) {
        return std::nullopt;
    }
    const FrameBox* box = group != nullptr ? ActiveSubtree::FindFirst<FrameBox>(group->GetSceneObject()) : nullptr;
    if (box == nullptr) {
        box = GetComponent<FrameBox>();  // the whole doll
    }
    return box != nullptr ? Fit(*box, GetTransform().Position().z) : std::nullopt;
}

std::optional<DollView::Framing> DollView::Fit(const FrameBox& box, float depth) const {
    const RectTransform* area = _area.Get();
    if (area == nullptr || _screen == nullptr || _screen->Height() <= 0) {
        return std::nullopt;
    }
    Rect target = area->ScreenRect();
    // A notch at the left side moved the left column in (SafeAreaInset): the doll keeps clear of both.
    float notch = _screen->SafeArea().x;
    target.x += notch;
    target.width -= notch;
    if (target.width < 1.0f || target.height < 1.0f) {
        return std::nullopt;
    }
    auto width = static_cast<float>(_screen->Width());
    auto height = static_cast<float>(_screen->Height());
    // An orthographic size is half the screen's height in world units; the box's tighter side decides.
    float size = std::max(box.size.y * height / (2.0f * target.height), box.size.x * height / (2.0f * target.width));
    float worldPerPixel = 2.0f * size / height;
    Vector2 offset = target.Center() - Vector2(width / 2.0f, height / 2.0f);
    return Framing{Vector3(box.center.x - offset.x * worldPerPixel, box.center.y - offset.y * worldPerPixel, depth), size};
}

void DollView::LateUpdate() {
    const LandscapeLayout* layout = _layout.Get();
    if (layout == nullptr || _screen == nullptr) {
        return;
    }
    Shown now{layout->Landscape(), _screen->Width(), _screen->Height(), Rect(), _screen->SafeArea()};
    if (!_shown || now.landscape != _shown->landscape || now.width != _shown->width || now.height != _shown->height) {
        // The layout moved the panels: they find their place above the banner again.
        PlaceBannerAnchors();
    }
    // Only a landscape window frames into the area; a portrait one keeps the phone's framings.
    if (const RectTransform* area = _area.Get(); area != nullptr && now.landscape) {
        now.area = area->ScreenRect();
    }
    if (_shown == now) {
        return;
    }
    _shown = now;
    if (auto* screen = GetComponent<GameDressUp>()) {
        screen->Reframe();
    }
}

void DollView::PlaceBannerAnchors() {
    const LandscapeLayout* layout = _layout.Get();
    for (UiSaveAreaAnchor* anchor : layout->GetSceneObject().GetComponentsInChildren<UiSaveAreaAnchor>(true)) {
        anchor->UpdatePosition();
    }
}
