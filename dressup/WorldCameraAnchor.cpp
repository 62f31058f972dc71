/*
 * Places the object on a three by three grid of points over the camera's view. A row method sets y
 * and a column method sets x in the shared _newPosition, which Rebuild then writes as the local
 * position. Update rebuilds only when the aspect ratio or the anchor changes; after a change of
 * camera or orthographic size alone, call Rebuild directly.
 */
#include "dressup/WorldCameraAnchor.h"

#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"

void WorldCameraAnchor::Reflect(FieldVisitor& fields) {
    fields.Field("_anchorId", _anchorId, FieldFlags::CanBeZero);
    fields.Field("_camera", _camera);
}

void WorldCameraAnchor::Update() {
    if (_screen == nullptr || _screen->Height() <= 0) {
        return;
    }
    _screenRatio = static_cast<float>(_screen->Width()) / static_cast<float>(_screen->Height());
    if (std::fabs(_screenRatio - _lastScreenRatio) > RATIO_TOLERANCE || _anchorId != _lastAnchorId) {
        Rebuild();
    }
    _lastScreenRatio = _screenRatio;
    _lastAnchorId = _anchorId;
}

void WorldCameraAnchor::Rebuild() {
    Camera* camera = _camera.Get();
    if (camera == nullptr) {
        if (!_reportedNoCamera) {
            Log::Error("WorldCameraAnchor on '" + GetSceneObject().Name() + "' has no camera; it stays where it is");
            _reportedNoCamera = true;
        }
        return;
    }
    // Worked out here too, since Rebuild is public and may run before the first Update, when the
    // ratio is still 0 and Left and Right would both land in the centre.
    if (_screen != nullptr && _screen->Height() > 0) {
        _screenRatio = static_cast<float>(_screen->Width()) / static_cast<float>(_screen->Height());
    }
    _newPosition = camera->GetTransform().Position();
    // The local z, not the world z: writing a world z into the local position would drift the
    // object by its parent's z at every rebuild.
    _newPosition.z = GetTransform().LocalPosition().z;
    // Ids run row by row: 5 gives row 1 and column 2, the middle right.
    int row = static_cast<int>(_anchorId) / 3;     // 0 top, 1 middle, 2 bottom
    int column = static_cast<int>(_anchorId) % 3;  // 0 left, 1 centre, 2 right
    if (row == 0) {
        Top();
    } else if (row == 2) {
        Bottom();
    } else {
        Middle();
    }
    if (column == 0) {
        Left();
    } else if (column == 2) {
        Right();
    } else {
        Center();
    }
    GetTransform().SetLocalPosition(_newPosition);
}

// Half the view's height in world units.
float WorldCameraAnchor::OrthographicSize() const {
    Camera* camera = _camera.Get();
    return camera != nullptr ? camera->OrthographicSize() : 0.0f;
}

void WorldCameraAnchor::Top() { _newPosition.y = OrthographicSize(); }
void WorldCameraAnchor::Middle() { _newPosition.y = 0.0f; }
void WorldCameraAnchor::Bottom() { _newPosition.y = -OrthographicSize(); }
// Half the height times the aspect ratio is half the width: size 5 at a ratio of 1.6 puts the left
// edge at -8.
void WorldCameraAnchor::Left() { _newPosition.x = -(OrthographicSize() * _screenRatio); }
void WorldCameraAnchor::Center() { _newPosition.x = 0.0f; }
void WorldCameraAnchor::Right() { _newPosition.x = OrthographicSize() * _screenRatio; }
