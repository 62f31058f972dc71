#pragma once
#include "ads/core/Align.h"
#include "ads/core/IAdsService.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/RectTransform.h"
#include "util/CanvasInfo.h"

// Keeps an interface element that hugs the top or bottom edge inside the screen's safe area and,
// at the bottom, above the banner; follows every banner change while it is active.
class UiSaveAreaAnchor final : public Component {
    COMPONENT(UiSaveAreaAnchor, Component)

public:
    void Construct(IAdsService& adsService) { _adsService = &adsService; }

    Align GetAlign() const { return _align; }
    void SetAlign(Align align) { _align = align; }
    void UpdatePosition();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& fields);

private:
    const Screen* FindScreen() const;
    float BannerHeightPixels() const;

    Align _align = Align::Top;
    CanvasInfo _canvasInfo;
    Ref<RectTransform> _rt;
    IAdsService* _adsService = nullptr;  // on the container's persistent object, which outlives every scene
    int _bannerToken = 0;
};
