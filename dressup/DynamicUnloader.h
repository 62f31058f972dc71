#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/TextureLoader.h"

// The one long-lived component that frees pictures nothing uses any more, after a release asked
// for it; unloads are at least `checkDelay` seconds of game time apart.
class DynamicUnloader final : public Component {
    COMPONENT(DynamicUnloader, Component)

public:
    static constexpr float checkDelay = 0.5f;

    void Construct(TextureLoader& textures) { _textures = &textures; }

    // Class-wide per world: the request and the one unloader that serves it.
    static void ConfirmNeedUnload(World& world) { world.Local<Slot>().needUnload = true; }
    static bool IsUnloadRequested(World& world) { return world.Local<Slot>().needUnload; }
    static DynamicUnloader* Instance(World& world) { return world.Local<Slot>().instance; }

    float lastCheck = 0.0f;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Slot {
        bool needUnload = false;
        DynamicUnloader* instance = nullptr;  // cleared when it is destroyed
    };

    TextureLoader* _textures = nullptr;  // owned by the platform layer, which outlives scenes
};
