#pragma once
#include <string>
#include <vector>

#include "dressup/Doll.h"
#include "dressup/EquippableItem.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Vector3.h"

// The dress-up screen's answer to every change of the doll: a sound through AudioUtils (so the
// sound switch holds), sparkles where the change happened and the doll's little hop. Sits beside
// the screen controller, which tells it what happened.
class DressUpFeedback final : public Component {
    COMPONENT(DressUpFeedback, Component)

public:
    static constexpr float SPARKLE_SECONDS = 1.0f;

    void Construct(AudioSystem& audio) { _audio = &audio; }

    Ref<SceneObject> sparkleTemplate;
    std::string equipSound;
    std::string surpriseSound;
    std::string takeOffSound;
    std::string popupSound;

    // Before items go on: items must be put on a resting doll.
    static void SettleDoll(Doll& doll);
    void PutOn(Doll& doll, const std::vector<EquippableItem*>& shownCopies, bool surprise);
    // Before the copy is taken off, while it still shows where it was.
    void TakeOff(Doll& doll, const EquippableItem& shownCopy);
    void PopupOpened();
    void Play(const std::string& clip);

protected:
    void Update() override;
    void Reflect(FieldVisitor& fields);

private:
    struct Sparkle {
        Ref<SceneObject> object;
        float endTime;
    };

    void SpawnSparkle(Doll& doll, Vector3 at);

    std::vector<Sparkle> _sparkles;
    AudioSystem* _audio = nullptr;  // owned by the container, which outlives every scene
};
