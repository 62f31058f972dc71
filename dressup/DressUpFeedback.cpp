/*
 * Answers changes of the doll with a sound, sparkles and a hop, each of which drops out quietly if
 * its clip, template or DollReaction is absent. A caller settles the doll, puts the items on, and
 * then passes the new copies to PutOn. TakeOff works the other way round and needs the copy still
 * in place, since it measures its bounds. Sparkles are remembered with an end time, and Update
 * removes them.
 */
#include "dressup/DressUpFeedback.h"

#include "dressup/AudioUtils.h"
#include "dressup/DollReaction.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "util/EngineUtils.h"

void DressUpFeedback::Reflect(FieldVisitor& fields) {
    fields.Field("sparkleTemplate", sparkleTemplate, FieldFlags::CanBeNull);
    fields.Field("equipSound", equipSound, FieldFlags::CanBeEmpty);
    fields.Field("surpriseSound", surpriseSound, FieldFlags::CanBeEmpty);
    fields.Field("takeOffSound", takeOffSound, FieldFlags::CanBeEmpty);
    fields.Field("popupSound", popupSound, FieldFlags::CanBeEmpty);
}

void DressUpFeedback::SettleDoll(Doll& doll) {
    if (auto* reaction = doll.GetComponent<DollReaction>()) {
        reaction->Settle();
    }
}

void DressUpFeedback::PutOn(Doll& doll, const std::vector<EquippableItem*>& shownCopies, bool surprise) {
    // A surprise without a clip of its own falls back to the ordinary equip sound.
    Play(surprise && !surpriseSound.empty() ? surpriseSound : equipSound);
    for (const EquippableItem* copy : shownCopies) {
        if (copy != nullptr) {
            // One sparkle per copy, while the sound and the hop come once for the whole set.
            SpawnSparkle(doll, EngineUtils::GetBoundsOfObjectWithItsChildren(copy->GetSceneObject()).center);
        }
    }
    if (auto* reaction = doll.GetComponent<DollReaction>()) {
        reaction->React();
    }
}

void DressUpFeedback::TakeOff(Doll& doll, const EquippableItem& shownCopy) {
    Play(takeOffSound);
    // A puff where the item was, so it does not just vanish.
    SpawnSparkle(doll, EngineUtils::GetBoundsOfObjectWithItsChildren(shownCopy.GetSceneObject()).center);
}

void DressUpFeedback::PopupOpened() { Play(popupSound); }

void DressUpFeedback::Play(const std::string& clip) {
    if (clip.empty() || _audio == nullptr) {
        return;
    }
    AudioUtils::PlaySound(GetComponent<AudioSource>(), _audio->LoadClip(clip));
}

void DressUpFeedback::SpawnSparkle(Doll& doll, Vector3 at) {
    if (!sparkleTemplate) {
        return;
    }
    SceneObject& sparkle = GetWorld().Instantiate(*sparkleTemplate, &doll.GetSceneObject());
    // Only x and y follow the item; the depth stays as instantiated.
    sparkle.GetTransform().SetPosition({at.x, at.y, sparkle.GetTransform().Position().z});
    _sparkles.push_back({&sparkle, GetTime().GetTime() + SPARKLE_SECONDS});
}

void DressUpFeedback::Update() {
    float now = GetTime().GetTime();
    std::erase_if(_sparkles, [this, now](const Sparkle& sparkle) {
        if (!sparkle.object) {
            // The sparkle is a child of the doll and may have gone with it, so only the record is
            // dropped.
            return true;
        }
        // A sparkle made at 3.0 goes in the first update at 4.0 or later.
        if (now < sparkle.endTime) {
            return false;
        }
        GetWorld().Destroy(*sparkle.object);
        return true;
    });
}
