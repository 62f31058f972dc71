/*
 * Declares a panel that polls the consent state and offers its operations as buttons. Construct
 * must supply both services: one answers whether this store needs consent, the other gives the
 * implementation that is shown and operated.
 */
#pragma once
#include "consent/IConsentService.h"
#include "consent/IConsentServiceDebug.h"
#include "debug/BaseCheatPanel.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Text.h"

class IConsentImplementation;

// The consent state and the consent flow's operations, for testers.
class ConsentCheatPanel final : public BaseCheatPanel {
    COMPONENT(ConsentCheatPanel, BaseCheatPanel)

public:
    // Seconds between two refreshes of the status text.
    static constexpr float UPDATE_PERIOD = 1.0f;

    void Construct(IConsentService& consentService, IConsentServiceDebug& consentServiceDebug) {
        _consentService = &consentService;
        _consentServiceDebug = &consentServiceDebug;
    }

    void UpdateView();
    // Accepts a null object and does nothing, so an unassigned view is harmless.
    void ControllActive(SceneObject* gm, bool targetValue);
    void ControllViewActive(bool isActiveView);
    void OnClick_Reset();
    void OnClick_Revoke();
    void OnClick_Update();
    void OnClick_LoadForm();
    void OnClick_ShowForm();

protected:
    void OnEnable() override;
    void Reflect(FieldVisitor& fields);

private:
    IConsentImplementation* Implementation() const;
    // Never finishes by itself; it ends when the panel is closed.
    Routine CorUpdate();

    Ref<Text> _status;
    Ref<SceneObject> _activeView;
    Ref<SceneObject> _unactiveView;
    IConsentService* _consentService = nullptr;  // process-wide, bound in the container
    // While this is null, Implementation() is null too and the panel shows its inactive view.
    IConsentServiceDebug* _consentServiceDebug = nullptr;
};
