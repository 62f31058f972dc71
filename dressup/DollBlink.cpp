#include "dressup/DollBlink.h"

#include <algorithm>

#include "platform/engine/core/Time.h"
#include "util/ListExtensions.h"

void DollBlink::Reflect(FieldVisitor& fields) {
    fields.Field("eyesClosed", eyesClosed);
    fields.Field("closedSeconds", closedSeconds);
    fields.Field("minOpenSeconds", minOpenSeconds);
    fields.Field("maxOpenSeconds", maxOpenSeconds);
    fields.Field("seed", seed, FieldFlags::CanBeZero);
}

void DollBlink::OnEnable() {
    if (!_seeded) {
        // Without a seed of its own the rhythm comes from the game's one generator, so a run on the
        // manual clock blinks the same way every time.
        _random.seed(seed != 0 ? static_cast<std::uint32_t>(seed) : ListExtensions::Generator()());
        _seeded = true;
    }
    SetClosed(false);
    _nextChange = GetTime().GetTime() + OpenSeconds();
}

void DollBlink::OnDisable() { SetClosed(false); }

float DollBlink::OpenSeconds() {
    float low = std::max(0.0f, minOpenSeconds);
    float high = std::max(low, maxOpenSeconds);
    return std::uniform_real_distribution<float>(low, high)(_random);
}

void DollBlink::SetClosed(bool closed) {
    _closed = closed;
    SceneObject* lids = eyesClosed.Get();
    if (lids != nullptr && lids->ActiveSelf() != closed) {
        lids->SetActive(closed);
    }
}

void DollBlink::Update() {
    float now = GetTime().GetTime();
    if (now < _nextChange) {
        return;
    }
    SetClosed(!_closed);
    _nextChange = now + (_closed ? std::max(0.0f, closedSeconds) : OpenSeconds());
}
