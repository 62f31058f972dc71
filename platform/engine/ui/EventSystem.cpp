/*
 * Samples the pointer once a frame, finds the topmost graphic under it and turns that into hover,
 * press, drag, release and click calls on handlers. Handlers are found by climbing from the hit
 * object through its parents. Enabled instances join one static list, and the first entry of a
 * world does the dispatching for it. A press fixes its pointer and drag targets until the release,
 * so moves and the release still reach them after the pointer has left their area.
 */
#include "platform/engine/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/IDragHandler.h"
#include "platform/engine/ui/IPointerHandler.h"

namespace {
// Gives the nearest active component that implements Interface, starting on the object itself, so
// a press on a label inside a button reaches the button. On one object the first match in
// component order wins. The result is null when no ancestor matches or the object is null.
template <class Interface>
Component* FindUpwards(SceneObject* object) {
    for (; object != nullptr; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            if (dynamic_cast<Interface*>(component.get()) != nullptr && component->IsActiveAndEnabled()) {
                return component.get();
            }
        }
    }
    return nullptr;
}

// Null for an empty reference as well as for a component without this interface, so callers need
// to test only the result.
template <class Interface>
Interface* As(const Ref<Component>& ref) {
    return dynamic_cast<Interface*>(ref.Get());
}
}  // namespace

void EventSystem::Reflect(FieldVisitor& fields) { fields.Field("dragThreshold", _dragThreshold, FieldFlags::CanBeZero); }

void EventSystem::OnEnable() {
    if (!_listening) {
        GetWorld().AddFrameListener(*this);
        _listening = true;
        // Joining at the back means that a system disabled and enabled again queues behind the
        // others of its world.
        Listening().push_back(this);
    }
}

void EventSystem::OnDisable() {
    if (_listening) {
        GetWorld().RemoveFrameListener(*this);
        _listening = false;
        std::erase(Listening(), this);
    }
}

// The flag makes a second call do nothing, and the static list must not keep a pointer to a
// destroyed component.
void EventSystem::OnDestroy() { OnDisable(); }

void EventSystem::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::UiDispatch && IsActiveAndEnabled() && IsCurrent()) {
        Process();
    }
}

// Several may exist (a scene's, and one that drawing above every scene brings along); the one
// that was listening first routes the pointer for all canvases, so no tap is delivered twice.
bool EventSystem::IsCurrent() const {
    for (const EventSystem* listening : Listening()) {
        // The list is shared by all worlds, so entries of other worlds are passed over and the
        // first one of this world decides.
        if (&listening->GetWorld() == &GetWorld()) {
            return listening == this;
        }
    }
    return false;
}

std::vector<const EventSystem*>& EventSystem::Listening() {
    static std::vector<const EventSystem*> listening;
    return listening;
}

const std::vector<GraphicRaycaster*>& EventSystem::RaycastersInOrder() const {
    // The returned reference is to this member, which the next call refills; a caller that needs
    // the order for longer must copy it.
    std::vector<GraphicRaycaster*>& raycasters = _raycasters;
    const std::vector<GraphicRaycaster*>& live = GetWorld().ObjectsOfType<GraphicRaycaster>();
    raycasters.assign(live.begin(), live.end());
    // Among canvases of one sorting order the one drawn later (later in the scene) is on top.
    std::reverse(raycasters.begin(), raycasters.end());
    auto order = [](GraphicRaycaster* raycaster) {
        Canvas* canvas = raycaster->GetCanvas();
        return canvas != nullptr ? canvas->SortingOrder() : 0;
    };
    // A stable insertion sort: a handful of canvases, and no buffer to allocate as stable_sort would.
    for (std::size_t i = 1; i < raycasters.size(); ++i) {
        GraphicRaycaster* moving = raycasters[i];
        std::size_t j = i;
        // Strictly less, so equal orders keep the reversed scene order. Canvases A, B, C with
        // orders 0, 5, 0 start as C, B, A; B moves past C, and the result is B, C, A.
        for (; j > 0 && order(raycasters[j - 1]) < order(moving); --j) {
            raycasters[j] = raycasters[j - 1];
        }
        raycasters[j] = moving;
    }
    return raycasters;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<GraphicRaycaster*> raycasters = RaycastersInOrder();
    std::vector<Graphic*> hits;
    for (GraphicRaycaster* raycaster : raycasters) {
        std::vector<Graphic*> found = raycaster->Raycast(screenPoint);
        hits.insert(hits.end(), found.begin(), found.end());
    }
    return hits;
}

std::optional<EventSystem::PointerSample> EventSystem::ReadPointer() const {
    if (_input == nullptr) {
        return std::nullopt;
    }
    // While a touch exists the mouse is not read, so one sample never mixes the two.
    if (_input->TouchCount() > 0) {
        const Touch& touch = _input->GetTouch(0);
        PointerSample sample;
        sample.position = touch.position;
        sample.down = touch.phase == TouchPhase::Began;
        // A canceled touch also counts as up, so the press ends normally; the separate flag lets
        // ReleaseAt hold back the click.
        sample.up = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        sample.canceled = touch.phase == TouchPhase::Canceled;
        sample.held = !sample.up;
        return sample;
    }
    PointerSample sample;
    sample.position = _input->MousePosition();
    sample.down = _input->GetMouseButtonDown(0);
    sample.held = _input->GetMouseButton(0);
    sample.up = _input->GetMouseButtonUp(0);
    return sample;
}

// Returns the hit graphic itself, not a handler; callers climb from it with FindUpwards. Canvases
// come topmost first, so the first hit ends the search.
Component* EventSystem::HandlerAt(Vector2 position) const {
    for (GraphicRaycaster* raycaster : RaycastersInOrder()) {
        if (Graphic* hit = raycaster->TopmostAt(position)) {
            return hit;
        }
    }
    return nullptr;
}

void EventSystem::Process() {
    std::optional<PointerSample> sample = ReadPointer();
    if (!sample) {
        return;
    }
    Component* topmost = HandlerAt(sample->position);
    _overInterface = topmost != nullptr;
    UpdateHover(topmost != nullptr ? FindUpwards<IPointerHandler>(&topmost->GetSceneObject()) : nullptr);
    // These steps are not exclusive: a press and release seen in one frame run PressAt, MoveTo and
    // ReleaseAt in turn, so a quick tap still clicks.
    if (sample->down && !_pressing) {
        PressAt(sample->position);
    }
    if (_pressing && (sample->held || sample->up)) {
        MoveTo(sample->position);
    }
    // A pointer that reads as neither up nor held ends the press too, so a release that was not
    // sampled cannot leave _pressing set.
    if (_pressing && (sample->up || !sample->held)) {
        ReleaseAt(sample->position, sample->canceled);
    }
}

void EventSystem::UpdateHover(Component* hovered) {
    // Enter and exit go out only on a change of target, with the old target's exit first.
    if (_hoverTarget.Get() == hovered) {
        return;
    }
    PointerEventData data = _data;
    if (auto* previous = As<IPointerHandler>(_hoverTarget)) {
        previous->OnPointerExit(data);
    }
    _hoverTarget = hovered;
    if (auto* next = As<IPointerHandler>(_hoverTarget)) {
        next->OnPointerEnter(data);
    }
}

void EventSystem::PressAt(Vector2 position) {
    _pressing = true;
    _data = PointerEventData{position, position, Vector2(), false};
    Component* hit = HandlerAt(position);
    SceneObject* object = hit != nullptr ? &hit->GetSceneObject() : nullptr;
    // The two targets are looked up separately and may be different objects: in a scrolling list,
    // a button can take the pointer calls while the list takes the drag.
    _pressTarget = FindUpwards<IPointerHandler>(object);
    _dragTarget = FindUpwards<IDragHandler>(object);
    if (auto* handler = As<IDragHandler>(_dragTarget)) {
        handler->OnInitializePotentialDrag(_data);
    }
    if (auto* handler = As<IPointerHandler>(_pressTarget)) {
        handler->OnPointerDown(_data);
    }
}

void EventSystem::MoveTo(Vector2 position) {
    // The delta needs the previous position, so it is taken before the position is overwritten.
    _data.delta = position - _data.position;
    _data.position = position;
    // Distance is measured from the press point, not from the last frame. With a threshold of 10,
    // steps of 4 pixels along a line reach 4, 8 and 12, so the third begins the drag and also
    // sends OnDrag with its delta.
    if (!_data.dragging && Vector2::Distance(position, _data.pressPosition) > static_cast<float>(_dragThreshold)) {
        _data.dragging = true;
        if (auto* handler = As<IDragHandler>(_dragTarget)) {
            handler->OnBeginDrag(_data);
        }
    }
    if (_data.dragging && _data.delta != Vector2()) {
        if (auto* handler = As<IDragHandler>(_dragTarget)) {
            handler->OnDrag(_data);
        }
    }
}

void EventSystem::ReleaseAt(Vector2 position, bool canceled) {
    _pressing = false;
    _data.position = position;
    // The targets move to locals and the members are cleared before a handler runs, so a handler
    // that calls Process again finds no press under way.
    Ref<Component> pressed = _pressTarget;
    Ref<Component> dragged = _dragTarget;
    _pressTarget = nullptr;
    _dragTarget = nullptr;
    if (auto* handler = As<IPointerHandler>(pressed)) {
        handler->OnPointerUp(_data);
    }
    // The flag is set even when there is no drag target, so sliding past the threshold on a plain
    // button gives no click either.
    if (_data.dragging) {
        if (auto* handler = As<IDragHandler>(dragged)) {
            handler->OnEndDrag(_data);
        }
        return;
    }
    Component* hit = HandlerAt(position);
    Component* releasedOn = hit != nullptr ? FindUpwards<IPointerHandler>(&hit->GetSceneObject()) : nullptr;
    // A click needs the release to lead to the same component as the press; the null test keeps
    // two misses from counting as a match.
    if (!canceled && releasedOn != nullptr && releasedOn == pressed.Get()) {
        if (auto* handler = As<IPointerHandler>(pressed)) {
            handler->OnPointerClick(_data);
        }
    }
}
