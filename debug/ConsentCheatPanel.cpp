/*
 * Shows the consent state as text and forwards the tester's button clicks to the current consent
 * implementation. OnEnable refreshes at once and starts a routine that refreshes again every
 * period while the panel is open. The click handlers don't touch the view, so their effect appears
 * with the next refresh, at most about a second later.
 */
#include "debug/ConsentCheatPanel.h"

#include "consent/IConsentImplementation.h"
#include "platform/engine/core/SceneObject.h"

void ConsentCheatPanel::Reflect(FieldVisitor& fields) {
    fields.Field("_status", _status, FieldFlags::Private);
    fields.Field("_activeView", _activeView, FieldFlags::Private);
    fields.Field("_unactiveView", _unactiveView, FieldFlags::Private);
    fields.Operation("OnClick_Reset", &ConsentCheatPanel::OnClick_Reset);
    fields.Operation("OnClick_Revoke", &ConsentCheatPanel::OnClick_Revoke);
    fields.Operation("OnClick_Update", &ConsentCheatPanel::OnClick_Update);
    fields.Operation("OnClick_LoadForm", &ConsentCheatPanel::OnClick_LoadForm);
    fields.Operation("OnClick_ShowForm", &ConsentCheatPanel::OnClick_ShowForm);
}

// Asked anew on each use instead of being stored, so the panel follows an implementation that
// appears, changes or goes away while it is open. Null means there is nothing to show or operate,
// and every caller checks for it.
IConsentImplementation* ConsentCheatPanel::Implementation() const {
    return _consentServiceDebug != nullptr ? _consentServiceDebug->Implementation() : nullptr;
}

void ConsentCheatPanel::OnEnable() {
    // Routines stop while the panel is closed, so each opening starts the refresh again.
    UpdateView();
    StartCoroutine(CorUpdate());
}

Routine ConsentCheatPanel::CorUpdate() {
    for (;;) {
        // Waits first, because OnEnable has just updated the view itself.
        co_await WaitForSeconds{UPDATE_PERIOD};
        UpdateView();
    }
}

// Without an implementation the view switches to its inactive half and the old status text is left
// as it was, hidden with the other half if that contains it.
void ConsentCheatPanel::UpdateView() {
    IConsentImplementation* implementation = Implementation();
    if (implementation == nullptr) {
        ControllViewActive(false);
        return;
    }
    ControllViewActive(true);
    if (Text* status = _status.Get()) {
        bool needed = _consentService != nullptr && _consentService->IsNeedForThisStore();
        status->SetText(std::string("IsNeedForThisStore: ") + (needed ? "True" : "False") + "\n" + implementation->DebugStatus() +
                        "\n");
    }
}

void ConsentCheatPanel::ControllActive(SceneObject* gm, bool targetValue) {
    // The refresh comes every second, so the object is switched only when its state really
    // differs.
    if (gm != nullptr && gm->ActiveSelf() != targetValue) {
        gm->SetActive(targetValue);
    }
}

// The two views get opposite values, so one replaces the other and they are not shown together.
void ConsentCheatPanel::ControllViewActive(bool isActiveView) {
    ControllActive(_activeView.Get(), isActiveView);
    ControllActive(_unactiveView.Get(), !isActiveView);
}

void ConsentCheatPanel::OnClick_Reset() {
    if (IConsentImplementation* implementation = Implementation()) {
        implementation->DebugReset();
    }
}

void ConsentCheatPanel::OnClick_Revoke() {
    if (IConsentImplementation* implementation = Implementation()) {
        implementation->Revoke();
    }
}

void ConsentCheatPanel::OnClick_Update() {
    if (IConsentImplementation* implementation = Implementation()) {
        implementation->DebugUpdate();
    }
}

void ConsentCheatPanel::OnClick_LoadForm() {
    if (IConsentImplementation* implementation = Implementation()) {
        implementation->DebugLoadForm();
    }
}

void ConsentCheatPanel::OnClick_ShowForm() {
    if (IConsentImplementation* implementation = Implementation()) {
        implementation->DebugShowForm();
    }
}
