#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Vector2.h"
#include "util/CanvasInfo.h"

// The house banner's height, set in canvas units, answered in screen pixels (at least its
// window's touch target, where the window keeps one).
class CrossPromoAdsBannerSize final : public Component {
    COMPONENT(CrossPromoAdsBannerSize, Component)

public:
    float BannerHeight() const { return _bannerHeight; }
    void SetBannerHeight(float height) { _bannerHeight = height; }
    // (screen height, banner height) in pixels; the height is 0 when the canvas cannot say.
    Vector2 GetBannerSize();

protected:
    void Reflect(FieldVisitor& fields) { fields.Field("_bannerHeight", _bannerHeight); }

private:
    float _bannerHeight = 0.0f;
    CanvasInfo _canvasInfo;
};
