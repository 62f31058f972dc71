#include "ads/houseads/CrossPromoAdsBannerSize.h"

#include <algorithm>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/MinimumTargetSize.h"

Vector2 CrossPromoAdsBannerSize::GetBannerSize() {
    if (!_canvasInfo.IsInited()) {
        _canvasInfo.Init(*this);
    }
    const Canvas* canvas = GetSceneObject().GetComponentInParent<Canvas>();
    float screenHeight = canvas != nullptr ? static_cast<float>(canvas->GetScreen().Height()) : 0.0f;
    std::optional<float> canvas2pixels = _canvasInfo.IsInited() ? _canvasInfo.canvas2pixels() : std::nullopt;
    if (!canvas2pixels) {
        return Vector2(screenHeight, 0.0f);
    }
    float height = _bannerHeight * *canvas2pixels;
    // A banner whose touch target grows past its picture on a small canvas takes that height, so
    // the game's own buttons stay clear of the target.
    if (const auto* target = GetSceneObject().GetComponentInParent<MinimumTargetSize>()) {
        height = std::max(height, target->SmallestPixels());
    }
    return Vector2(screenHeight, height);
}
