#pragma once
#include "ads/core/IAdsService.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/ui/Button.h"

// The waiting state of the unlock dialog: polls for a rewarded video once a second while a bar
// fills over ten seconds; shows the video when one is ready, or unlocks without one at the end.
class LoadingReward final : public Component {
    COMPONENT(LoadingReward, Component)

public:
    static constexpr float REWARD_TIME = 10.0f;
    static constexpr float POLL_SECONDS = 1.0f;
    static constexpr const char* IN_DOWNLOAD = "inDownload";

    void Construct(IAdsService& adsService) { _adsService = &adsService; }

    // The one of this world created last; cleared when it is destroyed.
    static LoadingReward* instance(World& world) { return world.Local<Slot>().instance; }

    Ref<SceneObject> fillLoading;
    Ref<Button> btnNo;
    Ref<Button> btnYes;
    Ref<SceneObject> dialog;
    float startTime = 0.0f;
    RoutineHandle corut;

    void LoadingON();
    void LoadingOff();
    void LoadingProgressBar();

protected:
    void Awake() override { GetWorld().Local<Slot>().instance = this; }
    void OnDestroy() override;
    void Reflect(FieldVisitor& fields);

private:
    Routine CorWaitForReward();
    void ShowReward();
    void SetFill(float amount);
    void SetInDownload(bool inDownload);
    void SetAnswersInteractable(bool interactable);
    void CloseDialog();

    struct Slot {
        LoadingReward* instance = nullptr;
    };

    IAdsService* _adsService = nullptr;  // on the container's persistent object, which outlives every scene
    double _startPrecise = 0.0;
};
