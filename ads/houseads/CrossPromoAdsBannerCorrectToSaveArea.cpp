#include "ads/houseads/CrossPromoAdsBannerCorrectToSaveArea.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Canvas.h"

void CrossPromoAdsBannerCorrectToSaveArea::Start() {
    _canvasInfo.Init(*this);
    _rt = GetComponent<RectTransform>();
    const Canvas* canvas = GetSceneObject().GetComponentInParent<Canvas>();
    std::optional<float> pixels2canvas = _canvasInfo.IsInited() ? _canvasInfo.pixels2canvas() : std::nullopt;
    if (_rt.IsEmpty() || canvas == nullptr || !pixels2canvas) {
        Log::Error("CrossPromoAdsBannerCorrectToSaveArea on '" + GetSceneObject().Name() +
                   "' needs a RectTransform under a canvas with a scaler; the banner stays where it is");
        return;
    }
    // Read once into a plain float: GCC's optimiser cannot see the check above through the
    // optional and warns that it may be unset.
    const float scale = pixels2canvas.value_or(1.0f);
    const Screen& screen = canvas->GetScreen();
    Rect safeArea = screen.SafeArea();
    switch (align) {
        case Align::Bottom: _rt->SetAnchoredPosition(Vector2(0.0f, safeArea.y * scale)); break;
        case Align::Top:
            _rt->SetAnchoredPosition(Vector2(0.0f, -(static_cast<float>(screen.Height()) - safeArea.YMax()) * scale));
            break;
        default:
            // Only the two edges are meaningful for a banner; the element is left as it is.
            Log::Error("Can't process value of allign '" + std::string(EnumName(align)) + "'!");
            break;
    }
}
