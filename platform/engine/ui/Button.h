#pragma once
#include <string>
#include <vector>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/IPointerHandler.h"

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// One operation a click calls, as scene files bind it: the component, the operation's name and
// the object handed to it (often the button's own).
struct ButtonCall {
    Ref<Component> target;
    std::string operation;
    Ref<SceneObject> argument;

    void Reflect(FieldVisitor& fields) {
        fields.Field("target", target);
        fields.Field("operation", operation);
        fields.Field("argument", argument);
    }
};

// A pressable element: tints its target graphic by state and raises OnClick when a press is
// released over it without having become a drag.
class Button final : public Component, public IPointerHandler {
    COMPONENT(Button, Component)

public:
    Event<>& OnClick() { return _onClick; }
    // What a click does, for callers other than the pointer (the back key); nothing while not
    // interactable or not active.
    void Click();
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable);
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    SelectionState State() const;
    Color StateColor(SelectionState state) const;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void CheckBindings(std::vector<std::string>& problems) const override;

protected:
    void Awake() override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void Reflect(FieldVisitor& fields);

private:
    void ApplyTint();

    void CallBoundOperations();

    Event<> _onClick;
    std::vector<ButtonCall> _onClickCalls;
    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    Color _normalColor = Color::White();
    Color _highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    bool _pressed = false;
    bool _hovered = false;
};
