/*
 * Times a press: pointer down starts it, Update adds to it and raises the held event at the limit,
 * and pointer up, pointer exit or disabling resets it.
 */
#include "parentalgate/HoldToConfirm.h"

#include <algorithm>

#include "platform/engine/core/Time.h"

void HoldToConfirm::Reflect(FieldVisitor& fields) {
    fields.Field("holdSeconds", _holdSeconds);
    fields.Field("fill", _fill, FieldFlags::CanBeNull);
}

// A hold time of zero or less reads as full, which also avoids the division; 1.5 of 3 seconds
// gives 0.5.
float HoldToConfirm::Progress() const { return _holdSeconds > 0.0f ? std::clamp(_heldFor / _holdSeconds, 0.0f, 1.0f) : 1.0f; }

void HoldToConfirm::OnPointerDown(const PointerEventData& data) {
    (void)data;
    _pressed = true;
    _heldFor = 0.0f;
    ShowProgress();
    _onPressed.Invoke();
}

void HoldToConfirm::OnPointerUp(const PointerEventData& data) {
    (void)data;
    StartOver();
}

void HoldToConfirm::OnPointerExit(const PointerEventData& data) {
    (void)data;
    StartOver();
}

void HoldToConfirm::Update() {
    if (!_pressed) {
        return;
    }
    // Real time: the game's clock may be stopped while an ad is up.
    _heldFor += GetTime().UnscaledDeltaTime();
    ShowProgress();
    if (_heldFor >= _holdSeconds) {
        // Reset comes first, so handlers see the button released and one press raises the event
        // once; another hold needs a new pointer down.
        StartOver();
        _onHeld.Invoke();
    }
}

void HoldToConfirm::StartOver() {
    _pressed = false;
    _heldFor = 0.0f;
    ShowProgress();
}

void HoldToConfirm::ShowProgress() {
    if (Image* fill = _fill.Get(); fill != nullptr) {
        fill->SetFillAmount(Progress());
    }
}
