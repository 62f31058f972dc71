/*
 * Runs the consent flow as one coroutine laid over callback-based SDK calls: Init starts CorStart,
 * which updates the consent information, then loads a form and shows it if consent is required.
 * Updating, loading and showing share one path: the public method calls the SDK, the SDK's
 * callback goes through OnMainThread, and a private handler records the result and then calls the
 * caller's completion. _consentForm links the steps: a load fills it, the end of a show empties
 * it, and CorStart's loop refills it. Init has to come first, because without an executor the
 * SDK's results are dropped.
 */
#include "consent/AdmobConsentImplementation.h"

#include "app/core/GlobalCoroutinePlayer.h"
#include "app/core/IMainThreadExecutor.h"
#include "platform/ump/UmpSdk.h"

namespace {

const char* YesNo(bool value) { return value ? "True" : "False"; }

// Joins code and message into the text that goes to the log and to completions: code 2 with
// message "No network" gives "2 - No network".
std::string Describe(const FormError& error) { return std::to_string(error.errorCode) + " - " + error.message; }

}  // namespace

bool AdmobConsentImplementation::IsNeedRevokeButton() const {
    ConsentStatus status = _sdk.GetConsentStatus();
    return status == ConsentStatus::Obtained || status == ConsentStatus::Required;
}

// The object must already be owned by a shared_ptr, or shared_from_this throws. The executor is
// stored before the coroutine starts, since the routine's SDK calls report back through it.
void AdmobConsentImplementation::Init(IMainThreadExecutor& mainThreadExecutor, GlobalCoroutinePlayer& coroutinePlayer) {
    _mainThreadExecutor = &mainThreadExecutor;
    _coroutinePlayer = &coroutinePlayer;
    coroutinePlayer.StartCoroutine(CorStart(shared_from_this()));
}

// The queued action holds only a weak pointer, so a waiting result does not keep this object
// alive. If the object is gone, or Init has not run, the action is dropped and the caller's
// completion is not called.
void AdmobConsentImplementation::OnMainThread(std::function<void(AdmobConsentImplementation&)> action) {
    if (_mainThreadExecutor == nullptr) {
        return;
    }
    std::weak_ptr<AdmobConsentImplementation> weak = weak_from_this();
    _mainThreadExecutor->ExecuteInMainThread([weak, action = std::move(action)] {
        if (std::shared_ptr<AdmobConsentImplementation> self = weak.lock()) {
            action(*self);
        }
    });
}

// Taking the shared_ptr by value gives the coroutine its own copy, which keeps the object alive
// across the waits. The routine has no end of its own.
Routine AdmobConsentImplementation::CorStart(std::shared_ptr<AdmobConsentImplementation> self) {
    co_await NextFrame{};
    bool updated = false;
    while (!updated) {
        // The flags are shared with the completion, so the callback still has valid memory to
        // write to whatever becomes of this coroutine.
        auto updating = std::make_shared<bool>(true);
        auto succeeded = std::make_shared<bool>(false);
        self->UpdateConsentInfo([updating, succeeded](bool success, std::optional<std::string>) {
            *updating = false;
            *succeeded = success;
        });
        while (*updating) {
            co_await NextFrame{};
        }
        updated = *succeeded;
        if (!updated) {
            // Two failed updates followed by a success therefore cost 15 + 15 = 30 seconds of
            // waiting on top of the requests themselves.
            co_await WaitForSecondsRealtime{UPDATE_CONSENT_ERROR_DELAY};
        }
    }
    bool shownOnStart = false;
    for (;;) {
        while (!self->_sdk.IsConsentFormAvailable()) {
            co_await NextFrame{};
        }
        // Tests the form itself and not the load's result, so a form that came in through a debug
        // load ends the loop as well.
        while (self->_consentForm == nullptr) {
            auto loading = std::make_shared<bool>(true);
            self->LoadConsentForm([loading](bool, std::optional<std::string>) { *loading = false; });
            while (*loading) {
                co_await NextFrame{};
            }
            if (self->_consentForm == nullptr) {
                co_await WaitForSecondsRealtime{LOAD_FORM_ERROR_DELAY};
            }
        }
        // Once the form has been shown, or while none is required, the loop only idles here; it
        // goes round again so that a form used up by a revoke is replaced.
        if (shownOnStart || self->_sdk.GetConsentStatus() != ConsentStatus::Required) {
            co_await NextFrame{};
            continue;
        }
        // Set before the outcome is known, so a show that fails is not repeated by this routine.
        shownOnStart = true;
        auto dismissed = std::make_shared<bool>(false);
        // A refusal, for example because a revoke already has a form on screen, also calls the
        // completion, so the wait below ends in that case too.
        self->ShowConsentForm([dismissed](bool, std::optional<std::string>) { *dismissed = true; });
        while (!*dismissed) {
            co_await NextFrame{};
        }
    }
}

void AdmobConsentImplementation::UpdateConsentInfo(Completion onComplete) {
    ScriptLog("UpdateConsentInfo");
    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.consentDebugSettings.debugGeography = DebugGeography::Disabled;
    std::weak_ptr<AdmobConsentImplementation> weak = weak_from_this();
    _sdk.RequestConsentInfoUpdate(parameters, [weak, onComplete](std::optional<FormError> error) {
        if (std::shared_ptr<AdmobConsentImplementation> self = weak.lock()) {
            self->OnMainThread(
                [error, onComplete](AdmobConsentImplementation& me) { me.OnConsentInfoUpdated(error, onComplete); });
        }
    });
    // Logged right after the request is issued, without waiting for its completion.
    ScriptLog(std::string("AfterUpdate CanRequestAds is: ") + YesNo(_sdk.CanRequestAds()));
}

void AdmobConsentImplementation::OnConsentInfoUpdated(std::optional<FormError> error, const Completion& onComplete) {
    std::optional<std::string> text;
    if (error) {
        text = Describe(*error);
        ScriptLog("OnConsentInfoUpdated - error: '" + *text + "'");
    } else {
        ScriptLog(std::string("OnConsentInfoUpdated - available: ") + YesNo(_sdk.IsConsentFormAvailable()) +
                  ", status: " + std::string(EnumName(_sdk.GetConsentStatus())) + ".");
    }
    // Listeners hear of failed updates too, and before the completion runs.
    _onUpdateStatus.Invoke();
    if (onComplete) {
        onComplete(!text.has_value(), text);
    }
}

void AdmobConsentImplementation::LoadConsentForm(Completion onLoadConsentForm) {
    ScriptLog("LoadConsentForm");
    std::weak_ptr<AdmobConsentImplementation> weak = weak_from_this();
    _sdk.LoadConsentForm([weak, onLoadConsentForm](std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
        if (std::shared_ptr<AdmobConsentImplementation> self = weak.lock()) {
            self->OnMainThread([form, error, onLoadConsentForm](AdmobConsentImplementation& me) {
                me.OnLoadConsentForm(form, error, onLoadConsentForm);
            });
        }
    });
}

// An error leaves an already loaded form in place; a success replaces it. Update listeners are not
// told of either.
void AdmobConsentImplementation::OnLoadConsentForm(std::shared_ptr<ConsentForm> form, std::optional<FormError> error,
                                                   const Completion& onLoadConsentForm) {
    std::optional<std::string> text;
    if (error) {
        text = Describe(*error);
        ScriptLog("OnLoadConsentForm - error: '" + *text + "'");
    } else {
        ScriptLog("OnLoadConsentForm");
        _consentForm = std::move(form);
    }
    if (onLoadConsentForm) {
        onLoadConsentForm(!text.has_value(), text);
    }
}

void AdmobConsentImplementation::ShowConsentForm(Completion onShowConsentFrom) {
    // Both refusals call the completion at once, inside this call. A missing form is reported
    // ahead of one already showing.
    if (_consentForm == nullptr || _showing) {
        std::string why = _consentForm == nullptr ? NOT_LOADED : ALREADY_SHOWING;
        ScriptLog("ShowConsentForm - error: " + why);
        if (onShowConsentFrom) {
            onShowConsentFrom(false, why);
        }
        return;
    }
    ScriptLog("ShowConsentForm");
    _showing = true;
    std::weak_ptr<AdmobConsentImplementation> weak = weak_from_this();
    _consentForm->Show([weak, onShowConsentFrom](std::optional<FormError> error) {
        if (std::shared_ptr<AdmobConsentImplementation> self = weak.lock()) {
            self->OnMainThread(
                [error, onShowConsentFrom](AdmobConsentImplementation& me) { me.OnShowConsentFrom(error, onShowConsentFrom); });
        }
    });
}

void AdmobConsentImplementation::OnShowConsentFrom(std::optional<FormError> error, const Completion& onShowConsentFrom) {
    std::optional<std::string> text;
    if (error) {
        text = Describe(*error);
        ScriptLog("OnShowConsentFrom - error: '" + *text + "'");
    } else {
        ScriptLog("OnShowConsentFrom");
    }
    // A form serves for one show, even a failed one. Both fields are cleared before anyone is
    // told, so listeners and the completion already see HasLoadedForm as false.
    _showing = false;
    _consentForm.reset();
    _onUpdateStatus.Invoke();
    if (onShowConsentFrom) {
        onShowConsentFrom(!text.has_value(), text);
    }
}

std::string AdmobConsentImplementation::DebugStatus() const {
    return std::string("IsNeedRevokeButton: ") + YesNo(IsNeedRevokeButton()) + "\n" + "\n" +
           "ConsentStatus: " + std::string(EnumName(_sdk.GetConsentStatus())) + "\n" +
           "IsConsentFormAvailable: " + YesNo(_sdk.IsConsentFormAvailable()) + ", LOADED: " + YesNo(HasLoadedForm()) + "\n" +
           "CanRequestAds: " + YesNo(_sdk.CanRequestAds()) + "\n";
}

// Listeners are told twice: now, for the reset status, and again when the update completes. The
// loaded form and CorStart's progress are left as they are.
void AdmobConsentImplementation::DebugReset() {
    _sdk.Reset();
    _onUpdateStatus.Invoke();
    UpdateConsentInfo(nullptr);
}
