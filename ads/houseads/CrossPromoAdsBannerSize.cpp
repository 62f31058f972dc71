#include "ads/houseads/CrossPromoAdsBannerSize.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Canvas.h"

Vector2 CrossPromoAdsBannerSize::GetBannerSize() {
    if (!_canvasInfo.IsInited()) {
        _canvasInfo.Init(*this);
    }
    const Canvas* canvas = GetSceneObject().GetComponentInParent<Canvas>();
    float screenHeight = canvas != nullptr ? static_cast<float>(canvas->GetScreen().Height()) : 0.0f;
    std::optional<float> canvas2pixels = _canvasInfo.IsInited() ? _canvasInfo.canvas2pixels() : std::nullopt;
    return Vector2(screenHeight, canvas2pixels ? _bannerHeight * *canvas2pixels : 0.0f);
}
