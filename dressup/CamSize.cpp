/*
 * Maps the kind of an item group to two animator switches on the camera object, and gives up this
 * component's place as its world's instance when it is destroyed.
 */
#include "dressup/CamSize.h"

#include "platform/engine/anim/Animator.h"
#include "platform/engine/core/Log.h"

void CamSize::Reflect(FieldVisitor& fields) {
    fields.Field("cam", cam);
    fields.Field("portret", portret, FieldFlags::CanBeNull);
    fields.Field("bracelets", bracelets, FieldFlags::CanBeNull);
    fields.Field("icon", icon, FieldFlags::CanBeNull);
}

void CamSize::OnDestroy() {
    // A newer CamSize may have taken the slot since; clearing it unconditionally would lose that
    // one.
    if (CamSize*& instance = GetWorld().Local<Slot>().instance; instance == this) {
        instance = nullptr;
    }
}

void CamSize::BtnPortret(EquippableItemType itemType) {
    bool hand = false;
    bool face = false;
    switch (itemType) {
        case EquippableItemType::Hand: hand = true; break;
        case EquippableItemType::Face: face = true; break;
        case EquippableItemType::Default: break;
        // An unknown kind leaves the current zoom as it is, whereas Default turns both switches
        // off.
        default: return;
    }
    Animator* animator = cam ? cam->GetComponent<Animator>() : nullptr;
    if (animator == nullptr) {
        Log::Error("CamSize on '" + GetSceneObject().Name() + "': 'cam' has no animator to zoom with");
        return;
    }
    // Both are written every time, so going from Hand to Face also ends the hand zoom.
    animator->SetBool(BRACELETS_ZOOM, hand);
    animator->SetBool(CAM_SIZE, face);
}
