#pragma once
#include "ads/core/Align.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/RectTransform.h"
#include "util/CanvasInfo.h"

// Moves a house banner clear of the unsafe strip at its edge, once, when it first starts.
class CrossPromoAdsBannerCorrectToSaveArea final : public Component {
    COMPONENT(CrossPromoAdsBannerCorrectToSaveArea, Component)

public:
    Align align = Align::Bottom;

protected:
    void Start() override;
    void Reflect(FieldVisitor& fields) { fields.Field("align", align); }

private:
    CanvasInfo _canvasInfo;
    Ref<RectTransform> _rt;
};
