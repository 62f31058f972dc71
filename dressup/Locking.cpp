/*
 * Takes a lock overlay from click to unlocked item. BtnLock remembers the clicked overlay and
 * opens the dialog, BtnReward hands over to LoadingReward, and that ends in UnLockObject, which
 * starts the exit animation, stores the unlock, closes the dialog and raises the event.
 * UnLockObject reads curent_Gameobject and index_group, so BtnLock must have run first and
 * index_group must hold the overlay's group, or the unlock lands under another group's key.
 */
#include "dressup/Locking.h"

#include "dressup/LoadingReward.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/core/BuildFlavour.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/services/PreferenceStore.h"
#include "platform/engine/ui/Button.h"

void Locking::Reflect(FieldVisitor& fields) {
    fields.Field("unlock", unlock, FieldFlags::CanBeEmpty);
    fields.Field("dialogPurchase", dialogPurchase);
    fields.Operation("BtnLock", &Locking::BtnLock);
    fields.Operation("BtnReward", &Locking::BtnReward);
    fields.Operation("BtnNoPurchase", &Locking::BtnNoPurchase);
}

Locking* Locking::Instance(const World& world) {
    SceneObject* canvas = world.Find(CANVAS_NAME);
    return canvas != nullptr ? canvas->GetComponent<Locking>() : nullptr;
}

std::string Locking::LockKey(std::string_view overlayName, int groupIndex) {
    return std::string(overlayName) + GROUP_INDEX_KEY + std::to_string(groupIndex);
}

void Locking::SetDialogActive(bool active) {
    if (dialogPurchase) {
        dialogPurchase->SetActive(active);
    } else {
        Log::Error("Locking on '" + GetSceneObject().Name() + "' has no dialogPurchase");
    }
}

void Locking::Start() {
    SetDialogActive(false);
    for (const Ref<SceneObject>& lock : unlock) {
        if (lock) {
            bool unlocked = _preferences != nullptr && _preferences->GetInt(lock->Name()) == UNLOCKED;
            lock->SetActive(!unlocked);
        }
    }
}

void Locking::Update() {
    if constexpr (DEVELOPER_BUILD) {
        if (_input != nullptr && _preferences != nullptr && _input->GetKeyDown(KeyCode::Z)) {
            // This wipes the whole store, not only the lock keys; overlays already on screen stay
            // as they are until something sets them again.
            _preferences->DeleteAll();
            Log::Info("Locking - every stored preference erased (developer key Z)");
        }
    }
}

void Locking::OnApplicationFocus(bool hasFocus) {
    // Tests the field directly instead of calling SetDialogActive, so a missing dialog is not
    // logged each time focus is lost.
    if (!hasFocus && dialogPurchase) {
        dialogPurchase->SetActive(false);
    }
}

void Locking::BtnLock(SceneObject* g_o) {
    if (g_o == nullptr) {
        Log::Error("Locking - BtnLock needs the lock overlay as its argument");
        return;
    }
    SetDialogActive(true);
    // Assigned before the event is raised, so listeners already find this overlay as the current
    // one.
    curent_Gameobject = g_o;
    _onDialogOpened.Invoke(*g_o);
}

void Locking::BtnReward() {
    LoadingReward* loading = LoadingReward::instance(GetWorld());
    if (loading == nullptr) {
        Log::Error("Locking - no LoadingReward in the dialog; the rewarded wait cannot start");
        return;
    }
    loading->LoadingON();
}

void Locking::BtnNoPurchase() { SetDialogActive(false); }

void Locking::DisableLock() {
    if (Animator* animator = curent_Gameobject ? curent_Gameobject->GetComponent<Animator>() : nullptr) {
        animator->SetBool(STAR_EXIT, true);
    }
}

void Locking::StopPendingHide() {
    if (e.IsValid()) {
        StopCoroutine(e);
        // Clearing the handle makes a repeated call do nothing.
        e = {};
    }
}

void Locking::UnLockObject() {
    SceneObject* overlay = curent_Gameobject.Get();
    if (overlay == nullptr) {
        Log::Error("Locking - UnLockObject without an open lock overlay");
        return;
    }
    DisableLock();
    StopPendingHide();
    // The overlay stays active for two more seconds, which leaves the exit animation started by
    // DisableLock time to play.
    e = StartCoroutine(CorHideAfterUnlock(overlay));
    if (_preferences != nullptr) {
        // ItemLocks::KeyOf builds its key through the same LockKey, so a change to the overlay
        // name or the group index on one side loses the stored unlock.
        _preferences->SetInt(LockKey(overlay->Name(), index_group), UNLOCKED);
    } else {
        Log::Error("Locking - no preference store; the unlock of '" + overlay->Name() + "' is not kept");
    }
    SetDialogActive(false);
    if (auto* button = overlay->GetComponent<Button>()) {
        // The overlay is still visible until the delayed hide, and a click on it must not reopen
        // the dialog for an item that is already unlocked.
        button->SetEnabled(false);
    }
    // Raised last, so a listener that checks the locks again finds the preference already written
    // and the dialog closed.
    _onUnlocked.Invoke(*overlay);
}

Routine Locking::CorHideAfterUnlock(Ref<SceneObject> overlay) {
    co_await WaitForSeconds{HIDE_DELAY_SECONDS};
    // Checked after the wait, because the overlay may have been destroyed in the meantime.
    if (overlay) {
        overlay->SetActive(false);
    }
}
