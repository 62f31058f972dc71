#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "platform/engine/core/Event.h"

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/services/PreferenceStore.h"

class World;

// The lock manager on the interface canvas: opens the unlock dialog for a lock overlay, unlocks
// the overlay's item position when the reward is earned (or the wait for a video runs out) and
// keeps that position unlocked through a preference named after the overlay and the group.
class Locking final : public Component {
    COMPONENT(Locking, Component)

public:
    static constexpr const char* CANVAS_NAME = "Canvas";
    static constexpr const char* GROUP_INDEX_KEY = "group_index";
    static constexpr const char* STAR_EXIT = "StarExit";
    static constexpr float HIDE_DELAY_SECONDS = 2.0f;
    static constexpr int UNLOCKED = 1;

    void Construct(PreferenceStore& preferences, Input& input) {
        _preferences = &preferences;
        _input = &input;
    }

    // Searched for on every call: the lock manager of the active object named "Canvas", or null.
    static Locking* Instance(const World& world);
    // "Lock3" in the group of index 2 is kept under "Lock3group_index2".
    static std::string LockKey(std::string_view overlayName, int groupIndex);

    std::vector<Ref<SceneObject>> unlock;
    Ref<SceneObject> dialogPurchase;
    Ref<SceneObject> curent_Gameobject;
    int index_group = 0;
    RoutineHandle e;

    void BtnLock(SceneObject* g_o);
    void BtnReward();
    void BtnNoPurchase();
    void UnLockObject();
    void DisableLock();
    // Stops the pending hide of an unlocked overlay, so it cannot hide what the button shows next.
    void StopPendingHide();

    // Raised with the lock overlay: when its dialog opens, and when its item was unlocked.
    Event<SceneObject&>& OnDialogOpened() { return _onDialogOpened; }
    Event<SceneObject&>& OnUnlocked() { return _onUnlocked; }

protected:
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void Reflect(FieldVisitor& fields);

private:
    // Hides the overlay it was started for, even if another dialog opened meanwhile.
    Routine CorHideAfterUnlock(Ref<SceneObject> overlay);
    void SetDialogActive(bool active);

    Event<SceneObject&> _onDialogOpened;
    Event<SceneObject&> _onUnlocked;
    PreferenceStore* _preferences = nullptr;  // owned by the app, which outlives every scene
    Input* _input = nullptr;                  // owned by the platform layer, which outlives scenes
};
