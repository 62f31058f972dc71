#pragma once
#include "ads/houseads/CrossPromoGraphicsType.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Image.h"

// One image of a house-ad window and the kind of promotional picture it shows.
struct GraphicsImageType {
    Ref<::Image> _image;
    CrossPromoGraphicsType _graphicsType = CrossPromoGraphicsType::Splash;

    ::Image* Image() const { return _image.Get(); }
    CrossPromoGraphicsType GraphicsType() const { return _graphicsType; }

    void Reflect(FieldVisitor& fields) {
        fields.Field("_image", _image);
        fields.Field("_graphicsType", _graphicsType);
    }
};
