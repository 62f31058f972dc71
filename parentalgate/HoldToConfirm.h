#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/IPointerHandler.h"
#include "platform/engine/ui/Image.h"

// A button that answers only a press held for `holdSeconds` (real time), filling its `fill`
// picture meanwhile; a tap, a release or sliding off starts over.
class HoldToConfirm final : public Component, public IPointerHandler {
    COMPONENT(HoldToConfirm, Component)

public:
    static constexpr float DEFAULT_HOLD_SECONDS = 3.0f;

    Event<>& OnHeld() { return _onHeld; }
    // Each press, at once: the finger's answer that the hold has begun.
    Event<>& OnPressed() { return _onPressed; }
    bool IsHeld() const { return _pressed; }
    float Progress() const;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

protected:
    void Update() override;
    void OnDisable() override { StartOver(); }
    void Reflect(FieldVisitor& fields);

private:
    void StartOver();
    void ShowProgress();

    float _holdSeconds = DEFAULT_HOLD_SECONDS;
    Ref<Image> _fill;
    bool _pressed = false;
    float _heldFor = 0.0f;
    Event<> _onHeld;
    Event<> _onPressed;
};
