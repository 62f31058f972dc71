/*
 * Runs the wait between asking for a reward and getting the unlock. LoadingON disables the answers
 * and starts a coroutine that polls the ads service. It ends by showing a video, whose callback
 * unlocks if the reward was earned, or by unlocking directly when time is up. Both endings reset
 * and close the dialog, and both unlock through Locking::UnLockObject, which acts on the overlay
 * that was clicked last.
 */
#include "dressup/LoadingReward.h"

#include "ads/core/IAdsService.h"
#include "dressup/Locking.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/World.h"
#include "platform/engine/ui/Image.h"

namespace {
// Game time is summed frame by frame; the tenth one-second check must count as ten seconds.
constexpr double TIME_TOLERANCE = 1e-4;
}  // namespace

void LoadingReward::Reflect(FieldVisitor& fields) {
    fields.Field("fillLoading", fillLoading);
    fields.Field("btnNo", btnNo);
    fields.Field("btnYes", btnYes);
    fields.Field("dialog", dialog);
}

void LoadingReward::OnDestroy() {
    // A newer instance may have taken the slot in its Awake, so only the current holder clears it.
    if (LoadingReward*& instance = GetWorld().Local<Slot>().instance; instance == this) {
        instance = nullptr;
    }
}

void LoadingReward::SetFill(float amount) {
    if (Image* bar = fillLoading ? fillLoading->GetComponent<Image>() : nullptr) {
        bar->SetFillAmount(amount);
    }
}

void LoadingReward::SetInDownload(bool inDownload) {
    if (Animator* animator = dialog ? dialog->GetComponent<Animator>() : nullptr) {
        animator->SetBool(IN_DOWNLOAD, inDownload);
    }
}

void LoadingReward::SetAnswersInteractable(bool interactable) {
    for (const Ref<Button>& answer : {btnNo, btnYes}) {
        if (answer) {
            answer->SetInteractable(interactable);
        }
    }
}

void LoadingReward::CloseDialog() {
    if (dialog) {
        dialog->SetActive(false);
    }
}

void LoadingReward::LoadingON() {
    SetInDownload(true);
    SetAnswersInteractable(false);
    // A second call restarts the wait; two coroutines left running side by side could each unlock.
    StopCoroutine(corut);
    corut = StartCoroutine(CorWaitForReward());
    if (!corut.IsValid()) {
        // Without the wait the dialog would stay disabled for good.
        LoadingOff();
    }
}

void LoadingReward::LoadingOff() {
    SetInDownload(false);
    SetAnswersInteractable(true);
    SetFill(0.0f);
}

// Four seconds into the wait the bar gets 4 / 10 = 0.4.
void LoadingReward::LoadingProgressBar() { SetFill((GetTime().GetTime() - startTime) / REWARD_TIME); }

Routine LoadingReward::CorWaitForReward() {
    startTime = GetTime().GetTime();
    // Two clocks are kept: startTime drives the bar, the precise one decides when the wait is
    // over.
    _startPrecise = GetTime().PreciseTime();
    if (_adsService == nullptr) {
        Log::Error("LoadingReward - no ads service; the item unlocks when the wait runs out");
    }
    while (true) {
        // The wait comes before the check, so even a video that is ready at once is shown only
        // after one second.
        co_await WaitForSeconds{POLL_SECONDS};
        LoadingProgressBar();
        // Tested before the time limit, so a video that is ready at the last check still wins over
        // the unlock without one.
        if (_adsService != nullptr && _adsService->IsReadyForShow(AdsType::Reward)) {
            SetFill(1.0f);
            LoadingOff();
            CloseDialog();
            ShowReward();
            co_return;
        }
        // A sum of 9.99995 passes as ten here; without the tolerance the wait would last one more
        // poll.
        if (GetTime().PreciseTime() - _startPrecise + TIME_TOLERANCE >= REWARD_TIME) {
            if (Locking* locking = Locking::Instance(GetWorld())) {
                locking->UnLockObject();
            } else {
                Log::Error("LoadingReward - the wait ran out but no lock manager is on the canvas");
            }
            LoadingOff();
            CloseDialog();
            co_return;
        }
    }
}

void LoadingReward::ShowReward() {
    // The callback captures the world instead of this component and looks Locking up when the
    // answer arrives, so it does not need this component to exist by then.
    World* world = &GetWorld();
    _adsService->ShowReward([world](bool rewarded) {
        if (!rewarded) {
            return;
        }
        if (Locking* locking = Locking::Instance(*world)) {
            locking->UnLockObject();
        } else {
            Log::Error("LoadingReward - the reward was earned but no lock manager is on the canvas");
        }
    });
}
