#pragma once
#include <memory>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/RgbaImage.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Image.h"

// Shows a small copy of the picture just saved in the screenshot popup, so a child who cannot
// read sees what went to the gallery. Once the popup closes, and for a failed save, the picture
// goes back to the one the popup was made with.
class SavedPictureThumbnail final : public Component {
    COMPONENT(SavedPictureThumbnail, Component)

public:
    Ref<SceneObject> popup;
    Ref<Image> picture;

    bool IsShowingThumbnail() const { return _showing; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Reflect(FieldVisitor& fields);

private:
    void Show(const RgbaImage& thumbnail);
    void Restore();
    void Unsubscribe();

    std::shared_ptr<const Sprite> _original;
    bool _showing = false;
    int _savedSubscription = -1;
};
