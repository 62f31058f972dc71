#pragma once
#include <string>

#include "dressup/GameDressUp.h"
#include "dressup/Locking.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Image.h"

// What the unlock dialog shows and what follows an unlock: the dialog shows the picture of the
// item it unlocks (so it reads without text), its opening and the unlock are heard, and the
// unlocked item goes on the doll at once. Sits beside the lock manager.
class UnlockPresenter final : public Component {
    COMPONENT(UnlockPresenter, Component)

public:
    void Construct(AudioSystem& audio) { _audio = &audio; }

    Ref<Image> itemPicture;
    Ref<GameDressUp> screen;
    Ref<AudioSource> source;
    std::string openSound;
    std::string unlockSound;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& fields);

private:
    void ShowItemOf(SceneObject& overlay);
    void PutOnItemOf(SceneObject& overlay);
    void Play(const std::string& clip);

    int _openedToken = -1;
    int _unlockedToken = -1;
    AudioSystem* _audio = nullptr;  // owned by the container, which outlives every scene
};
