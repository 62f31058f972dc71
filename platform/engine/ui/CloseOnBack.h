#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

class Button;
class Input;

// Put on a popup or dialog: the back key (Escape, a phone's back button) presses its close
// button. Only the popup opened last among those open acts, and only while its close button
// shows (active, interactable, not scaled away), so a house ad's hidden close stays hidden.
class CloseOnBack final : public Component {
    COMPONENT(CloseOnBack, Component)

public:
    void Construct(Input& input) { _input = &input; }
    Button* CloseButton() const { return _closeButton.Get(); }
    void SetCloseButton(Button* button);
    // True while the close button can be seen and pressed.
    bool CanClose() const;

protected:
    void OnEnable() override;
    void Update() override;
    void Reflect(FieldVisitor& fields);

private:
    Ref<Button> _closeButton;
    Input* _input = nullptr;  // the run's input, which outlives every scene
    int _openedFrame = -1;
    int _handledFrame = -1;  // one press closes one popup, whichever popup's Update sees it first
};
