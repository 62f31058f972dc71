#include "dressup/DynamicUnloader.h"

#include "platform/engine/core/Time.h"
#include "platform/engine/core/World.h"

void DynamicUnloader::Start() {
    if (_inst == nullptr) {
        _inst = this;
        GetWorld().DontDestroyOnLoad(GetSceneObject());
    }
}

void DynamicUnloader::Update() {
    if (_inst != this || !needUnload || _textures == nullptr) {
        return;
    }
    float now = GetTime().GetTime();
    if (now <= lastCheck + checkDelay) {
        return;
    }
    lastCheck = now;
    _textures->UnloadUnused();
    needUnload = false;
}

void DynamicUnloader::OnDestroy() {
    if (_inst == this) {
        _inst = nullptr;
    }
}
