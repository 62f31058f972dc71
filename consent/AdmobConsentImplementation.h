#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "consent/IConsentImplementation.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Routine.h"
#include "platform/ump/FormError.h"
#include "util/BaseLogScript.h"

class ConsentForm;
class UmpSdk;

// Drives the consent SDK: refreshes the consent information until that succeeds, keeps a form
// loaded, shows it once per run when consent is required, and again on revoke. SDK reports come
// on the SDK's thread and are handed to the main thread; everything else runs there.
class AdmobConsentImplementation final : public IConsentImplementation,
                                         public BaseLogScript,
                                         public std::enable_shared_from_this<AdmobConsentImplementation> {
public:
    static constexpr float UPDATE_CONSENT_ERROR_DELAY = 15.0f;
    static constexpr float LOAD_FORM_ERROR_DELAY = 15.0f;
    static constexpr const char* NOT_LOADED = "Is not loaded now!";
    static constexpr const char* ALREADY_SHOWING = "A form is already on screen!";

    // (success, error text or none)
    using Completion = std::function<void(bool success, std::optional<std::string> error)>;

    explicit AdmobConsentImplementation(UmpSdk& sdk) : BaseLogScript("AdmobConsentManager"), _sdk(sdk) {}

    int SubscribeOnUpdateStatus(std::function<void()> listener) override {
        return _onUpdateStatus.Subscribe(std::move(listener));
    }
    void UnsubscribeOnUpdateStatus(int token) override { _onUpdateStatus.Unsubscribe(token); }
    bool IsNeedRevokeButton() const override;
    void Init(IMainThreadExecutor& mainThreadExecutor, GlobalCoroutinePlayer& coroutinePlayer) override;
    void Revoke() override { ShowConsentForm(nullptr); }
    std::string DebugStatus() const override;
    void DebugReset() override;
    void DebugUpdate() override { UpdateConsentInfo(nullptr); }
    void DebugLoadForm() override { LoadConsentForm(nullptr); }
    void DebugShowForm() override { ShowConsentForm(nullptr); }

    // Each call completes through its own callback, so a revoke or a debug call never takes the
    // start routine's completion away from it.
    void UpdateConsentInfo(Completion onComplete);
    void LoadConsentForm(Completion onLoadConsentForm);
    void ShowConsentForm(Completion onShowConsentFrom);
    bool HasLoadedForm() const { return _consentForm != nullptr; }

private:
    static Routine CorStart(std::shared_ptr<AdmobConsentImplementation> self);
    // Runs `action` on the main thread if this implementation still exists then.
    void OnMainThread(std::function<void(AdmobConsentImplementation&)> action);
    void OnConsentInfoUpdated(std::optional<FormError> error, const Completion& onComplete);
    void OnLoadConsentForm(std::shared_ptr<ConsentForm> form, std::optional<FormError> error,
                           const Completion& onLoadConsentForm);
    void OnShowConsentFrom(std::optional<FormError> error, const Completion& onShowConsentFrom);

    UmpSdk& _sdk;  // bound before the consent service in the same container, so it outlives it
    std::shared_ptr<ConsentForm> _consentForm;
    IMainThreadExecutor* _mainThreadExecutor = nullptr;  // given to Init; process-wide
    GlobalCoroutinePlayer* _coroutinePlayer = nullptr;
    Event<> _onUpdateStatus;
    bool _showing = false;
};
