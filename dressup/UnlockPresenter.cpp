/*
 * While enabled, listens to the Locking component beside it and reacts to two events, each of
 * which brings the lock overlay. The overlay's parent is the item button: on opening, its picture
 * is copied into the dialog, and on unlocking, the button is handed to the screen to be worn. Each
 * reaction plays its sound first, even when the picture or the button can't be found.
 */
#include "dressup/UnlockPresenter.h"

#include "dressup/AudioUtils.h"
#include "platform/engine/core/SceneObject.h"

void UnlockPresenter::Reflect(FieldVisitor& fields) {
    fields.Require<Locking>();
    fields.Field("itemPicture", itemPicture);
    fields.Field("screen", screen);
    fields.Field("source", source, FieldFlags::CanBeNull);
    fields.Field("openSound", openSound, FieldFlags::CanBeEmpty);
    fields.Field("unlockSound", unlockSound, FieldFlags::CanBeEmpty);
}

void UnlockPresenter::OnEnable() {
    if (auto* locking = GetComponent<Locking>()) {
        _openedToken = locking->OnDialogOpened().Subscribe([this](SceneObject& overlay) { ShowItemOf(overlay); });
        _unlockedToken = locking->OnUnlocked().Subscribe([this](SceneObject& overlay) { PutOnItemOf(overlay); });
    }
}

void UnlockPresenter::OnDisable() {
    if (auto* locking = GetComponent<Locking>()) {
        locking->OnDialogOpened().Unsubscribe(_openedToken);
        locking->OnUnlocked().Unsubscribe(_unlockedToken);
    }
    // Reset even if Locking is already gone, so no stale token is kept.
    _openedToken = _unlockedToken = -1;
}

void UnlockPresenter::ShowItemOf(SceneObject& overlay) {
    Play(openSound);
    // The overlay sits on its item button, whose first child shows the item's picture.
    SceneObject* itemButton = overlay.Parent();
    // No parent or no children leaves icon null, and the dialog then keeps the picture it had.
    SceneObject* icon = itemButton != nullptr && !itemButton->Children().empty() ? itemButton->Children()[0].get() : nullptr;
    const Image* shown = icon != nullptr ? icon->GetComponent<Image>() : nullptr;
    if (Image* picture = itemPicture.Get(); picture != nullptr && shown != nullptr) {
        picture->SetSprite(shown->GetSprite());
        // The colour goes along so that a tinted icon looks the same in the dialog.
        picture->SetColor(shown->GetColor());
    }
}

void UnlockPresenter::PutOnItemOf(SceneObject& overlay) {
    Play(unlockSound);
    if (GameDressUp* dressUp = screen.Get(); dressUp != nullptr && overlay.Parent() != nullptr) {
        dressUp->WearItemOfButton(overlay.Parent());
    }
}

void UnlockPresenter::Play(const std::string& clip) {
    if (_audio != nullptr && !clip.empty()) {
        AudioUtils::PlaySound(source.Get(), _audio->LoadClip(clip));
    }
}
