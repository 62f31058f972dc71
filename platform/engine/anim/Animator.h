#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/services/Resources.h"

class SceneObject;

// Plays the clip of its controller's current state on this object and its children; bool
// parameters move it between states. Without a usable controller it does nothing at all.
class Animator final : public Component {
    COMPONENT(Animator, Component)

public:
    void Construct(Resources& resources) { _resources = &resources; }

    // A controller given directly, instead of the `controller` file; the entry state starts over.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return _controller.get(); }

    void SetBool(const std::string& name, bool value);
    // The parameter's value, its default until set, false when there is no such parameter.
    bool GetBool(const std::string& name) const;

    const std::string& CurrentStateName() const;
    // Seconds of the current state, in game time or real time per `useUnscaledTime`.
    float StateTime() const { return _stateTime; }

    std::string controllerPath;
    bool useUnscaledTime = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Reflect(FieldVisitor& fields);

private:
    void EnterState(const AnimatorState* state);
    void FollowTransitions();
    void ApplyCurrentClip();
    void ApplyCurve(const AnimationCurve& curve, float time);
    SceneObject* FindTarget(const std::string& path);
    bool KnowsParameter(const std::string& name) const;

    std::shared_ptr<const AnimatorController> _controller;  // immutable, shared by animators on one file
    std::map<std::string, bool, std::less<>> _values;
    std::set<std::string, std::less<>> _warned;
    const AnimatorState* _state = nullptr;
    float _stateTime = 0.0f;
    Resources* _resources = nullptr;  // owned by the app, which outlives every scene
};
