/*
 * Listens for saved pictures while enabled and swaps the popup's sprite for the thumbnail until
 * the popup goes inactive. Show keeps the sprite it replaces and sets _showing; Restore, reached
 * from LateUpdate or OnDisable, puts that sprite back and clears both.
 */
#include "dressup/SavedPictureThumbnail.h"

#include "platform/engine/render/Texture.h"
#include "platform/screenshot/ScreenshotManager.h"

void SavedPictureThumbnail::Reflect(FieldVisitor& fields) {
    fields.Field("popup", popup);
    fields.Field("picture", picture);
}

void SavedPictureThumbnail::OnEnable() {
    Unsubscribe();  // never twice
    _savedSubscription = ScreenshotManager::OnPictureSaved.Subscribe([this](const RgbaImage& thumbnail) { Show(thumbnail); });
}

void SavedPictureThumbnail::OnDisable() {
    // The subscribed lambda holds a bare this, so it must not stay behind on the static event.
    Unsubscribe();
    Restore();
}

void SavedPictureThumbnail::Unsubscribe() {
    if (_savedSubscription >= 0) {
        ScreenshotManager::OnPictureSaved.Unsubscribe(_savedSubscription);
        _savedSubscription = -1;
    }
}

void SavedPictureThumbnail::Show(const RgbaImage& thumbnail) {
    Image* image = picture.Get();
    if (image == nullptr || thumbnail.IsEmpty()) {
        return;
    }
    // Only the first thumbnail stores the sprite; a second save under the same popup would
    // otherwise keep the earlier thumbnail as the original.
    if (!_showing) {
        _original = image->GetSprite();
    }
    image->SetSprite(Sprite::Create(std::make_shared<Texture>(thumbnail, "SavedPictureThumbnail")));
    image->SetPreserveAspect(true);
    _showing = true;
}

void SavedPictureThumbnail::Restore() {
    if (!_showing) {
        return;
    }
    _showing = false;
    if (Image* image = picture.Get()) {
        image->SetSprite(_original);
    }
    _original.reset();
}

void SavedPictureThumbnail::LateUpdate() {
    // The popup closes by its own button or the back key; the next one starts from the icon.
    if (_showing && (popup.IsEmpty() || !popup->ActiveSelf())) {
        Restore();
    }
}
