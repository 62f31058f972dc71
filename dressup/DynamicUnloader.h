#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/render/TextureLoader.h"

// The one long-lived component that frees pictures nothing uses any more, after a release asked
// for it; unloads are at least `checkDelay` seconds of game time apart.
class DynamicUnloader final : public Component {
    COMPONENT(DynamicUnloader, Component)

public:
    static constexpr float checkDelay = 0.5f;

    void Construct(TextureLoader& textures) { _textures = &textures; }

    static void ConfirmNeedUnload() { needUnload = true; }
    static bool IsUnloadRequested() { return needUnload; }
    static DynamicUnloader* Instance() { return _inst; }

    float lastCheck = 0.0f;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline bool needUnload = false;
    static inline DynamicUnloader* _inst = nullptr;  // cleared when it is destroyed
    TextureLoader* _textures = nullptr;  // owned by the platform layer, which outlives scenes
};
