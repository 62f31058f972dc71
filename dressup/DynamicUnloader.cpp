/*
 * The first instance to start in a world claims its shared slot and survives scene loads; later
 * ones stay idle.
 */
#include "dressup/DynamicUnloader.h"

#include "platform/engine/core/Time.h"
#include "platform/engine/core/World.h"

void DynamicUnloader::Start() {
    if (DynamicUnloader*& instance = GetWorld().Local<Slot>().instance; instance == nullptr) {
        instance = this;
        GetWorld().DontDestroyOnLoad(GetSceneObject());
    }
}

void DynamicUnloader::Update() {
    Slot& slot = GetWorld().Local<Slot>();
    if (slot.instance != this || !slot.needUnload || _textures == nullptr) {
        return;
    }
    float now = GetTime().GetTime();
    // After an unload at 10.0, a request made at 10.2 waits until the time is past 10.5.
    if (now <= lastCheck + checkDelay) {
        return;
    }
    lastCheck = now;
    _textures->UnloadUnused();
    slot.needUnload = false;
}

void DynamicUnloader::OnDestroy() {
    if (DynamicUnloader*& instance = GetWorld().Local<Slot>().instance; instance == this) {
        instance = nullptr;
    }
}
