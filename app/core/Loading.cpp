/*
 * Preloads the dress-up scene, then moves the bar on by frame time until it is full and switches
 * over.
 */
#include "app/core/Loading.h"

#include <algorithm>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"

void Loading::Start() { GetWorld().Scenes().Preload(NEXT_SCENE); }

void Loading::Update() {
    Log::Info("loader");
    Image* bar = fill.Get();
    if (bar == nullptr && !_reportedMissingFill) {
        _reportedMissingFill = true;
        Log::Error("Loading on " + GetSceneObject().Name() + " has no fill image; loading goes on without a bar");
    }
    // Without a bar the time is still counted, so a broken screen cannot hold the game.
    float current = bar != nullptr ? bar->FillAmount() : _progress;
    // With a bar, its own fill amount is the running total, so a bar that starts half full halves
    // the wait. A frame of 0.1 s adds 0.1 / 5 = 0.02.
    _progress = std::clamp(current + GetTime().DeltaTime() / LOADING_SECONDS, 0.0f, 1.0f);
    if (bar != nullptr) {
        bar->SetFillAmount(_progress);
    }
    // The exact comparison works because clamp returns 1.0f itself once the sum reaches or passes
    // it.
    if (_progress == 1.0f) {
        GetWorld().Scenes().LoadScene(NEXT_SCENE);
    }
}
