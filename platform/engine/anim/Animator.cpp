/*
 * Drives one controller from frame to frame. Awake loads the file through the resources given to
 * Construct, unless SetController has already supplied a controller, and entering the entry state
 * sets the clock to zero. Each Update then follows at most one transition, advances the clock,
 * samples the clip's curves and writes them to transforms or colour targets. _state points into
 * the controller held by _controller, so the two must change together. _warned remembers what was
 * logged, with prefixes separating child paths and colour targets from parameter names, so a
 * problem that recurs each frame is logged once.
 */
#include "platform/engine/anim/Animator.h"

#include "platform/engine/anim/AnimationFileReader.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/IColorTarget.h"

namespace {

// The first live component that implements IColorTarget wins; destroyed ones still in the list are
// passed over.
IColorTarget* ColorTargetOf(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (auto* target = dynamic_cast<IColorTarget*>(component.get()); target != nullptr && !component->IsDestroyed()) {
            return target;
        }
    }
    return nullptr;
}

// Gives CurrentStateName something to return by reference when there is no state.
const std::string EMPTY_NAME;

}  // namespace

void Animator::Reflect(FieldVisitor& fields) {
    fields.Field("controller", controllerPath, FieldFlags::CanBeEmpty);
    fields.Field("useUnscaledTime", useUnscaledTime);
}

void Animator::Awake() {
    if (_controller != nullptr || controllerPath.empty()) {
        return;
    }
    if (_resources == nullptr) {
        Log::Error("Animator on '" + GetSceneObject().Path() + "': no resource folder to load '" + controllerPath + "' from");
        return;
    }
    SetController(AnimationFileReader::LoadController(*_resources, controllerPath));
}

void Animator::OnEnable() {
    // Coming back enabled plays the current state from its beginning again.
    _stateTime = 0.0f;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _state = nullptr;
    if (_controller == nullptr) {
        return;
    }
    for (const auto& [name, defaultValue] : _controller->parameters) {
        // Keeps a value already present, so a SetBool made before the controller was loaded is not
        // overwritten by the default.
        _values.try_emplace(name, defaultValue);
    }
    EnterState(_controller->FindState(_controller->entryState));
}

// Without a controller any name is accepted, as the parameters are not known yet. SetBool relies
// on this when its warning reads _controller->name.
bool Animator::KnowsParameter(const std::string& name) const {
    return _controller == nullptr || _controller->parameters.contains(name);
}

void Animator::SetBool(const std::string& name, bool value) {
    if (!KnowsParameter(name)) {
        if (_warned.insert(name).second) {
            Log::Warning("Animator on '" + GetSceneObject().Path() + "': controller '" + _controller->name +
                         "' has no parameter '" + name + "'");
        }
        return;
    }
    _values[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto found = _values.find(name);
    return found != _values.end() && found->second;
}

const std::string& Animator::CurrentStateName() const { return _state != nullptr ? _state->name : EMPTY_NAME; }

void Animator::EnterState(const AnimatorState* state) {
    _state = state;
    _stateTime = 0.0f;
}

void Animator::FollowTransitions() {
    for (const AnimatorTransition& transition : _controller->transitions) {
        bool fromHere = transition.from.empty() || transition.from == _state->name;
        // Skipping transitions to the current state keeps an any-state one from restarting it
        // every frame while its parameter still matches. The first match in the list wins.
        if (fromHere && transition.to != _state->name && GetBool(transition.parameter) == transition.value) {
            EnterState(_controller->FindState(transition.to));
            return;  // one transition a frame, so two opposite ones cannot swing back and forth at once
        }
    }
}

void Animator::Update() {
    if (_controller == nullptr || _state == nullptr) {
        return;
    }
    // Transitions come first, so a newly entered state is applied in this same frame, already
    // advanced by one delta.
    FollowTransitions();
    const Time& time = GetTime();
    _stateTime += useUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime();
    ApplyCurrentClip();
}

void Animator::ApplyCurrentClip() {
    if (_state->clip == nullptr) {
        return;
    }
    float localTime = _state->clip->LocalTime(_stateTime);
    for (const AnimationCurve& curve : _state->clip->curves) {
        ApplyCurve(curve, localTime);
    }
}

SceneObject* Animator::FindTarget(const std::string& path) {
    SceneObject* target = path.empty() ? &GetSceneObject() : GetSceneObject().FindChild(path);
    if (target == nullptr && _warned.insert("path:" + path).second) {
        Log::Warning("Animator on '" + GetSceneObject().Path() + "': no child '" + path + "' for clip of state '" + _state->name +
                     "'");
    }
    return target;
}

void Animator::ApplyCurve(const AnimationCurve& curve, float time) {
    SceneObject* target = FindTarget(curve.path);
    if (target == nullptr) {
        return;
    }
    std::array<float, 4> value = curve.Sample(time);
    Transform& transform = target->GetTransform();
    switch (curve.property) {
        case AnimatedProperty::Position: transform.SetLocalPosition({value[0], value[1], value[2]}); return;
        case AnimatedProperty::Scale: transform.SetLocalScale({value[0], value[1], value[2]}); return;
        case AnimatedProperty::Rotation: transform.SetLocalRotation(value[0]); return;
        case AnimatedProperty::Color:
        case AnimatedProperty::Alpha: break;
    }
    IColorTarget* colorTarget = ColorTargetOf(*target);
    if (colorTarget == nullptr) {
        if (_warned.insert("color:" + curve.path).second) {
            Log::Warning("Animator on '" + GetSceneObject().Path() + "': '" + target->Path() + "' has nothing to colour");
        }
        return;
    }
    // Starts from the present colour because an alpha curve replaces only a; a colour curve
    // overwrites all four channels.
    Color color = colorTarget->GetColor();
    if (curve.property == AnimatedProperty::Color) {
        color = {value[0], value[1], value[2], value[3]};
    } else {
        color.a = value[0];
    }
    colorTarget->SetColor(color);
}
