/*
 * Places a RectTransform by the screen's safe area and the current banner height, both converted
 * from pixels to canvas units. Awake prepares the transform and canvas factor, OnEnable subscribes
 * to banner changes, and each change runs UpdatePosition again. Until the transform, screen and
 * factor are available, an update leaves the element where it is.
 */
#include "ads/core/UiSaveAreaAnchor.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "util/StringXts.h"

void UiSaveAreaAnchor::Reflect(FieldVisitor& fields) { fields.Field("_align", _align, FieldFlags::CanBeZero); }

void UiSaveAreaAnchor::Awake() {
    _rt = GetComponent<RectTransform>();
    if (_rt.IsEmpty()) {
        Log::Error("UiSaveAreaAnchor on '" + GetSceneObject().Name() + "' has no RectTransform; it will not move");
    }
    _canvasInfo.Init(*this);
    UpdatePosition();
}

void UiSaveAreaAnchor::OnEnable() {
    // A non-zero token means already subscribed, which prevents a second handler.
    if (_adsService != nullptr && _bannerToken == 0) {
        _bannerToken = _adsService->SubscribeOnBannerStateUpdated([this]() { UpdatePosition(); });
    }
    UpdatePosition();
}

void UiSaveAreaAnchor::OnDisable() {
    if (_adsService != nullptr && _bannerToken != 0) {
        // The handler captures `this`, so it must not stay registered once the component is
        // disabled.
        _adsService->UnsubscribeOnBannerStateUpdated(_bannerToken);
    }
    _bannerToken = 0;
}

const Screen* UiSaveAreaAnchor::FindScreen() const {
    const Canvas* canvas = GetSceneObject().GetComponentInParent<Canvas>();
    return canvas != nullptr ? &canvas->GetScreen() : nullptr;
}

float UiSaveAreaAnchor::BannerHeightPixels() const { return _adsService != nullptr ? _adsService->GetBannerSize().height : 0.0f; }

void UiSaveAreaAnchor::UpdatePosition() {
    if (_rt.IsEmpty()) {
        _rt = GetComponent<RectTransform>();  // a scene file may list it after this component
    }
    RectTransform* rt = _rt.Get();
    const Screen* screen = FindScreen();
    if (rt == nullptr || screen == nullptr || !_canvasInfo.IsInited()) {
        return;
    }
    std::optional<float> pixels2canvas = _canvasInfo.pixels2canvas();
    if (!pixels2canvas) {
        return;  // already logged; a guessed factor would misplace the element
    }
    Rect safeArea = screen->SafeArea();
    float banner = BannerHeightPixels() * *pixels2canvas;
    // Screen y runs upwards from the bottom. With a height of 2000, a safe area from 100 to 1900
    // and a factor of 0.5, `top` and `bottom` are both 50; a 120-pixel banner adds 60, so a bottom
    // element sits at 110.
    float top = (static_cast<float>(screen->Height()) - safeArea.YMax()) * *pixels2canvas;
    float bottom = safeArea.y * *pixels2canvas;
    switch (_align) {
        case Align::Top: rt->SetAnchoredPosition(Vector2(0.0f, -top)); break;
        case Align::Bottom: rt->SetAnchoredPosition(Vector2(0.0f, banner + bottom)); break;
        case Align::Full:
            // Only the vertical offsets change here, keeping the horizontal margins; Top and
            // Bottom set x to 0.
            rt->SetOffsetMax(Vector2(rt->OffsetMax().x, -top));
            rt->SetOffsetMin(Vector2(rt->OffsetMin().x, banner + bottom));
            break;
        default: StringXts::LogEditor("Undefined case!"); break;
    }
}
