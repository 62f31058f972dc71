#pragma once
#include "dressup/EquippableItemType.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"

// Plays the camera zoom that fits a group's kind of items, through two bool parameters of the
// animator on `cam`: "BraceletsZoom" for hands and "camSize" for the face.
class CamSize final : public Component {
    COMPONENT(CamSize, Component)

public:
    static constexpr const char* BRACELETS_ZOOM = "BraceletsZoom";
    static constexpr const char* CAM_SIZE = "camSize";

    // The one of this world created last; cleared when it is destroyed.
    static CamSize* Instance(World& world) { return world.Local<Slot>().instance; }

    Ref<SceneObject> cam;
    // Kept for the scene files that set them; nothing reads them.
    Ref<SceneObject> portret;
    Ref<SceneObject> bracelets;
    Ref<SceneObject> icon;

    void BtnPortret(EquippableItemType itemType);

protected:
    void Awake() override { GetWorld().Local<Slot>().instance = this; }
    void OnDestroy() override;
    void Reflect(FieldVisitor& fields);

private:
    struct Slot {
        CamSize* instance = nullptr;
    };
};
