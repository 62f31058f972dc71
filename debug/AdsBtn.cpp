/*
 * Passes a click on to the handler given to Init, along with the stored ad kind and source id. The
 * handler is looked up at the time of the click, so Init may run after OnAwake.
 */
#include "debug/AdsBtn.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Button.h"

void AdsBtn::Reflect(FieldVisitor& fields) {
    fields.Field("_text", _text, FieldFlags::Private);
    fields.Field("_image", _image, FieldFlags::Private);
}

void AdsBtn::OnAwake() {
    // The token check keeps a repeated call from subscribing twice, which would run the handler
    // twice per click.
    if (auto* button = GetSceneObject().GetComponent<Button>(); button != nullptr && _clickSubscription < 0) {
        _clickSubscription = button->OnClick().Subscribe([this] { OnClick(); });
    }
}

void AdsBtn::Init(AdsType adsType, std::string implId, OnClickHandler onClick) {
    _adsType = adsType;
    _implId = std::move(implId);
    _onClick = std::move(onClick);
    if (Text* text = _text.Get()) {
        text->SetText(_implId);
    }
}

void AdsBtn::SetColor(const Color& clr) {
    if (Image* image = _image.Get()) {
        image->SetColor(clr);
    }
}

Color AdsBtn::CurrentColor() const {
    Image* image = _image.Get();
    return image != nullptr ? image->GetColor() : Color{};
}

void AdsBtn::OnClick() {
    if (_onClick) {
        _onClick(_adsType, _implId);
    }
}
