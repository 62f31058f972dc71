#pragma once
#include <optional>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/IFrameListener.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/PointerEventData.h"

class Graphic;
class GraphicRaycaster;

// Routes the pointer (the first touch, else the left mouse button) from Input to the topmost
// interface element under it, once a frame in the interface dispatch phase. One per scene.
class EventSystem final : public Component, public IFrameListener {
    COMPONENT(EventSystem, Component)

public:
    static constexpr int DEFAULT_DRAG_THRESHOLD = 10;

    void Construct(Input& input) { _input = &input; }

    int DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(int pixels) { _dragThreshold = pixels; }
    // Graphics under the point across every canvas, topmost first.
    std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
    bool IsPointerOverGameObject() const { return _overInterface; }
    // Dispatches the pointer as Input shows it now; the frame phase calls this.
    void Process();
    void OnFramePhase(FramePhase phase) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(FieldVisitor& fields);

private:
    bool IsCurrent() const;
    // Every listening one, in the order they started listening; only the main thread touches it.
    static std::vector<const EventSystem*>& Listening();

    struct PointerSample {
        bool down = false;
        bool held = false;
        bool up = false;
        bool canceled = false;
        Vector2 position;
    };

    std::optional<PointerSample> ReadPointer() const;
    void PressAt(Vector2 position);
    void MoveTo(Vector2 position);
    void ReleaseAt(Vector2 position, bool canceled);
    void UpdateHover(Component* hovered);
    Component* HandlerAt(Vector2 position) const;
    // The scene's raycasters, topmost canvas first, in reused storage.
    const std::vector<GraphicRaycaster*>& RaycastersInOrder() const;

    Input* _input = nullptr;  // owned by the platform layer, which outlives scenes
    int _dragThreshold = DEFAULT_DRAG_THRESHOLD;
    bool _listening = false;
    bool _pressing = false;
    bool _overInterface = false;
    PointerEventData _data;
    Ref<Component> _pressTarget;
    Ref<Component> _dragTarget;
    Ref<Component> _hoverTarget;
    mutable std::vector<GraphicRaycaster*> _raycasters;
};
