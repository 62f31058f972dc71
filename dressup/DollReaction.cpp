/*
 * Moves the doll in two ways that take turns: a hop run by a coroutine and a breath computed in
 * Update. Both change the transform of Body() and apply the opposite change to the recorded
 * scenery. Each works from values recorded at rest, so React settles everything before it records
 * them, and Update does nothing while a reaction runs.
 */
#include "dressup/DollReaction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dressup/EquippableItem.h"
#include "dressup/Slot.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "util/tween/Animate.h"
#include "util/tween/Easing.h"

void DollReaction::Reflect(FieldVisitor& fields) {
    fields.Field("smile", smile, FieldFlags::CanBeNull);
    fields.Field("body", body, FieldFlags::CanBeNull);
    fields.Field("reactionSeconds", reactionSeconds);
    fields.Field("bounceHeight", bounceHeight, FieldFlags::CanBeZero);
    fields.Field("breathDepth", breathDepth, FieldFlags::CanBeZero);
    fields.Field("breathSeconds", breathSeconds);
    fields.Field("breathSteps", breathSteps);
}

void DollReaction::Awake() {
    if (smile) {
        smile->SetActive(false);
    }
}

SceneObject& DollReaction::Body() const { return body ? *body : GetSceneObject(); }

namespace {

// The range test relies on the order of the Slot enum: a slot added between these two counts as
// scenery too.
bool IsScenerySlot(Slot slot) {
    return slot == Slot::FloorBehind || (slot >= Slot::BackgroundPicture && slot <= Slot::BgExtraBottomRight);
}

}  // namespace

// Call only while the doll is at rest, since the recorded places are what Place and Breathe later
// restore.
void DollReaction::RecordScenery() {
    _scenery.clear();
    if (body) {
        return;  // only the body moves; nothing else needs holding
    }
    for (const auto& child : GetSceneObject().Children()) {
        const auto* item = child->GetComponent<EquippableItem>();
        if (item != nullptr && !child->IsDestroyed() &&
            std::any_of(item->neededSlots.begin(), item->neededSlots.end(), IsScenerySlot)) {
            _scenery.push_back({child.get(), child->GetTransform().LocalPosition(), child->GetTransform().LocalScale()});
        }
    }
}

void DollReaction::Place(float offset) {
    // Set from the rest position rather than added to the current one, so an offset of 0 restores
    // it exactly.
    Body().GetTransform().SetLocalPosition(_restPosition + Vector3(0.0f, offset, 0.0f));
    // The room must not hop with her.
    for (const Held& held : _scenery) {
        if (SceneObject* still = held.object.Get()) {
            still->GetTransform().SetLocalPosition(held.position - Vector3(0.0f, offset, 0.0f));
        }
    }
}

void DollReaction::Breathe(float scale) {
    if (scale == _breathScale) {
        return;  // nothing moved, so nothing is drawn again
    }
    Transform& transform = Body().GetTransform();
    // Rest values are taken only when leaving scale 1. Taken in mid-breath, they would include the
    // swelling, and the doll would keep growing.
    if (_breathScale == 1.0f) {
        _restScale = transform.LocalScale();
        RecordScenery();
    }
    _breathScale = scale;
    transform.SetLocalScale({_restScale.x, _restScale.y * scale, _restScale.z});
    for (const Held& held : _scenery) {
        if (SceneObject* still = held.object.Get()) {
            // Dividing cancels the parent's stretch: at scale 1.25 a height of 2 becomes 1.6, and
            // 1.6 times 1.25 is 2 again.
            still->GetTransform().SetLocalScale({held.scale.x, held.scale.y / scale, held.scale.z});
            still->GetTransform().SetLocalPosition({held.position.x, held.position.y / scale, held.position.z});
        }
    }
}

void DollReaction::Update() {
    // At least two steps are needed, as the rounding below divides by breathSteps - 1.
    if (IsReacting() || breathDepth <= 0.0f || breathSeconds <= 0.0f || breathSteps < 2) {
        return;
    }
    float phase = std::fmod(GetTime().GetTime(), breathSeconds) / breathSeconds;
    float swell = 0.5f - 0.5f * std::cos(phase * 2.0f * std::numbers::pi_v<float>);
    // With 4 steps and a 4 second breath, time 0.8 gives phase 0.2 and swell about 0.35, which
    // rounds to step 1/3.
    float step = std::round(swell * static_cast<float>(breathSteps - 1)) / static_cast<float>(breathSteps - 1);
    Breathe(1.0f + breathDepth * step);
}

float DollReaction::BounceOffset(float t) const {
    if (t < RISE_SHARE) {
        return bounceHeight * Easing::Quadratic::Out(t / RISE_SHARE);
    }
    // The landing has its own progress from 0 to 1: t = 0.65 gives 0.35 / 0.7 = 0.5.
    return bounceHeight * (1.0f - Easing::Bounce::Out((t - RISE_SHARE) / (1.0f - RISE_SHARE)));
}

void DollReaction::React() {
    // Without this, a second reaction in mid-hop would take the raised position for rest.
    Settle();
    _restPosition = Body().GetTransform().LocalPosition();
    RecordScenery();
    if (smile) {
        smile->SetActive(true);
    }
    // The step only touches objects through handles, so it is safe after the doll is gone.
    Ref<DollReaction> self(this);
    _reaction = StartCoroutine(Animate::DoScaledTime(reactionSeconds, [self](float, float t) {
        if (!self) {
            return;
        }
        self->Place(self->BounceOffset(t));
        if (t >= 1.0f) {
            self->Settle();
        }
    }));
}

void DollReaction::Settle() {
    Breathe(1.0f);  // items go on a doll at her resting height
    // A reaction cut short (the doll switched off mid-hop) is settled here too.
    if (_reaction.IsValid()) {
        StopCoroutine(_reaction);
        _reaction = {};
        // Only after a reaction, because _restPosition is recorded by React alone.
        Place(0.0f);
    }
    if (smile) {
        smile->SetActive(false);
    }
}
