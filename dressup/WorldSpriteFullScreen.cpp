/*
 * Recomputes one factor for x and y every frame, so the sprite keeps its proportions and follows a
 * resized screen; unusable sizes leave the last scale in place.
 */
#include "dressup/WorldSpriteFullScreen.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"

void WorldSpriteFullScreen::Reflect(FieldVisitor& fields) {
    fields.Field("_spriteSize", _spriteSize);
    fields.Field("_cameraSize", _cameraSize);
    fields.Field("_pixelsPerUnit", _pixelsPerUnit);
}

void WorldSpriteFullScreen::Update() {
    if (_screen == nullptr || _screen->Height() <= 0) {
        return;
    }
    if (_spriteSize.x <= 0.0f) {
        // A zero width would scale the picture to infinity; keep the last good scale instead.
        if (!_reportedBadSize) {
            Log::Error("WorldSpriteFullScreen on '" + GetSceneObject().Name() + "': _spriteSize.x must be positive");
            _reportedBadSize = true;
        }
        return;
    }
    _screenRatio = static_cast<float>(_screen->Width()) / static_cast<float>(_screen->Height());
    // The view's width in pixels over the sprite's: at a ratio of 2, size 6.5 and 100 pixels per
    // unit it is 2600, so a 1300 pixel sprite is scaled by 2.
    float s = _screenRatio * 2.0f * _cameraSize * _pixelsPerUnit / _spriteSize.x;
    _scale.x = s;
    _scale.y = s;
    GetTransform().SetLocalScale(Vector3(s, s, _scale.z));
}
