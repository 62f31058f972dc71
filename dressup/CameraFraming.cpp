/*
 * Chooses where a camera should stand for an item group and takes it there. FramingFor picks a
 * position and an orthographic size from the first source that has one, and MoveTo applies such a
 * pair at once or starts Move, which blends both values frame by frame. The handle in _move ties
 * the calls together: each MoveTo stops the move begun by the one before.
 */
#include "dressup/CameraFraming.h"

#include <algorithm>
#include <optional>

#include "dressup/ActiveSubtree.h"
#include "dressup/DollView.h"
#include "dressup/EquippableItemGroup.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"

namespace {

// Compared with a squared distance, which saves a square root: it stands for 0.00001 units.
constexpr float SAME_POSITION_SQUARED = 1e-10f;

float SquaredDistance(Vector3 a, Vector3 b) {
    Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

const Camera* CameraFraming::FramingCameraOf(const EquippableItemGroup* group) {
    return group != nullptr ? ActiveSubtree::FindFirst<Camera>(group->GetSceneObject()) : nullptr;
}

std::pair<Vector3, float> CameraFraming::FramingFor(const Component& host, const EquippableItemGroup* group,
                                                    Vector3 defaultPosition, float defaultSize) {
    // The framings are drawn for a phone held upright; a landscape window fits them beside the panel.
    if (const auto* view = host.GetComponent<DollView>()) {
        if (std::optional<DollView::Framing> fitted = view->LandscapeFramingOf(group)) {
            return {fitted->position, fitted->orthographicSize};
        }
    }
    if (const Camera* framing = FramingCameraOf(group)) {
        return {framing->GetTransform().Position(), framing->OrthographicSize()};
    }
    return {defaultPosition, defaultSize};
}

void CameraFraming::MoveTo(Camera& camera, Vector3 position, float orthographicSize, float durationSec) {
    Transform& transform = camera.GetTransform();
    // Only the previous move stops: other routines of the host may still be waiting.
    _host->StopCoroutine(_move);
    // Tested only after the old move has stopped; otherwise a move just leaving this very framing
    // would carry on.
    if (SquaredDistance(transform.Position(), position) < SAME_POSITION_SQUARED &&
        camera.OrthographicSize() == orthographicSize) {
        return;
    }
    if (durationSec == 0.0f) {
        transform.SetPosition(position);
        camera.SetOrthographicSize(orthographicSize);
        return;
    }
    _move = _host->StartCoroutine(Move(camera, position, orthographicSize, durationSec));
}

// The camera is held by reference across frames, so it must live as long as the routine runs.
Routine CameraFraming::Move(Camera& camera, Vector3 position, float orthographicSize, float durationSec) {
    const Time& time = camera.GetTime();
    Transform& transform = camera.GetTransform();
    double start = time.PreciseTime();
    double end = start + durationSec;
    Vector3 initialPos = transform.Position();
    float initialSize = camera.OrthographicSize();
    while (true) {
        double now = time.PreciseTime();
        // The last step writes the target itself, so no rounding from the blend remains. A
        // negative duration ends here on the first pass.
        if (now >= end) {
            transform.SetPosition(position);
            camera.SetOrthographicSize(orthographicSize);
            co_return;
        }
        // Progress comes from the clock, not from a count of frames, so slow frames do not
        // lengthen the move. An eighth of a second into a half-second move t is 0.25, and a size
        // going from 5 to 3 stands at 4.5.
        float t = std::clamp(static_cast<float>((now - start) / durationSec), 0.0f, 1.0f);
        transform.SetPosition(initialPos + (position - initialPos) * t);
        camera.SetOrthographicSize(initialSize + (orthographicSize - initialSize) * t);
        co_await NextFrame{};
    }
}
