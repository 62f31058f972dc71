#pragma once
#include <cstdint>
#include <random>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"

// Closes the doll's eyes for a moment now and then, at uneven gaps, so a doll waiting for the
// child looks alive. Only the eyelids come and go, so a blink redraws no more than the eyes.
class DollBlink final : public Component {
    COMPONENT(DollBlink, Component)

public:
    Ref<SceneObject> eyesClosed;
    float closedSeconds = 0.14f;
    float minOpenSeconds = 2.0f;
    float maxOpenSeconds = 5.0f;
    int seed = 0;  // 0: from the game's generator (a new rhythm every run, the same one under --dt)

    bool IsClosed() const { return _closed; }
    // Game time of the next opening or closing.
    float NextChange() const { return _nextChange; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Reflect(FieldVisitor& fields);

private:
    void SetClosed(bool closed);
    float OpenSeconds();

    std::mt19937 _random;
    bool _seeded = false;
    bool _closed = false;
    float _nextChange = 0.0f;
};
