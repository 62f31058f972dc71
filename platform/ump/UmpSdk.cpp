/*
 * Simulates a consent SDK, with delays and failures drawn from a sandbox profile. The usual path
 * is an update, which sets the status and whether a form is available, then loading a form,
 * showing it, and Decide recording the answer. Results reach the caller through tasks posted to
 * _worker. The status and form flags in _state are guarded by _mutex, which is released before
 * files are written or outside code is called. Forms and delayed work reach the SDK through a weak
 * pointer to _self, so they may outlive it.
 */
#include "platform/ump/UmpSdk.h"

#include "platform/engine/core/Log.h"
#include "platform/sandbox/SandboxEnvironment.h"

namespace {

FormError ToFormError(const SandboxError& error) { return FormError{error.code, error.message}; }

}  // namespace

void ConsentForm::Show(OnDismissed onDismissed) {
    std::shared_ptr<UmpSdk*> sdk = _sdk.lock();
    // The SDK is gone, so nothing is shown and onDismissed is not called.
    if (sdk == nullptr) {
        return;
    }
    (*sdk)->ShowForm(*this, std::move(onDismissed));
}

UmpSdk::UmpSdk(SandboxEnvironment& environment, std::filesystem::path dataFolder)
    : _environment(environment),
      _worker(environment.Scheduler(SDK_NAME)),
      _store(std::move(dataFolder)),
      _self(std::make_shared<UmpSdk*>(this)) {
    SandboxProfileSet::Profile profile = environment.Profile(SDK_NAME);
    if (!profile.error.empty()) {
        // The error is kept rather than thrown, so construction succeeds and each later update
        // request reports it.
        _profile.error = profile.error;
    } else {
        _profile = UmpProfile::Read(profile.document, profile.source);
        if (!_profile.error.empty()) {
            Log::Error("Sandbox: " + _profile.error);
        }
    }
    // A decision from an earlier run counts at once, so CanRequestAds can be true before any
    // update.
    _state.record = _store.Load();
    // Both conditions are needed: an Unknown or Required record also has personalised false, but
    // nobody has refused anything yet.
    _environment.Privacy().SetPersonalisedAdsRefused(_state.record.status == ConsentStatus::Obtained &&
                                                     !_state.record.personalised);
}

// Dropping the owning pointer makes later attempts to lock it fail, so delayed updates, forms and
// choices return without touching the destroyed object.
UmpSdk::~UmpSdk() { _self.reset(); }

// Decides one simulated step: the configured error with the given probability, or nullopt for
// success.
std::optional<FormError> UmpSdk::Draw(double failure, const SandboxError& error) {
    if (_environment.Random().Chance(failure)) {
        return ToFormError(error);
    }
    return std::nullopt;
}

// The first source with an opinion wins: the request's debug geography, then the profile, then the
// device locale. NotEEA in the request therefore gives false even if the profile says EEA.
bool UmpSdk::InRegulatedRegion(const ConsentRequestParameters& parameters) const {
    switch (parameters.consentDebugSettings.debugGeography) {
        case DebugGeography::EEA: return true;
        case DebugGeography::NotEEA: return false;
        case DebugGeography::Disabled: break;
    }
    switch (_profile.geography) {
        case UmpProfile::Geography::EEA: return true;
        case UmpProfile::Geography::Other: return false;
        case UmpProfile::Geography::Device: break;
    }
    return UmpProfile::IsEeaLocale(_environment.Settings().deviceLocale);
}

void UmpSdk::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, OnUpdated onUpdated) {
    if (!_profile.error.empty()) {
        if (onUpdated) {
            // Posted even without a delay, like the other results, so the callback is not invoked
            // directly from this call. The stored status stays as it was.
            _worker.Post(0.0, [onUpdated, error = FormError{INTERNAL_ERROR, _profile.error}] { onUpdated(error); });
        }
        return;
    }
    // Delay, failure and region are all settled at the time of the request; the task only delivers
    // them, so a locale changed in the meantime has no effect on it.
    double latency = _environment.Random().Between(_profile.update.latency.first, _profile.update.latency.second);
    std::optional<FormError> error = Draw(_profile.update.failure, _profile.update.error);
    bool regulated = InRegulatedRegion(parameters);
    std::weak_ptr<UmpSdk*> self = _self;
    _worker.Post(latency, [self, onUpdated, error, regulated] {
        std::shared_ptr<UmpSdk*> sdk = self.lock();
        if (sdk == nullptr) {
            return;
        }
        // The state changes before the callback runs, so the callback already sees the new status.
        // After a failure the old status stays.
        if (!error) {
            (*sdk)->ApplyUpdate(regulated);
        }
        // A caller may ask for the update alone; the information is updated all the same.
        if (onUpdated) {
            onUpdated(error);
        }
    });
}

void UmpSdk::ApplyUpdate(bool regulated) {
    ConsentStore::Record record;
    {
        std::lock_guard lock(_mutex);
        // Outside the region the status becomes NotRequired whatever was stored. Inside it, an
        // answer already Obtained is kept and anything else becomes Required, so a repeated update
        // does not ask the user again.
        if (!regulated) {
            _state.record = ConsentStore::Record{ConsentStatus::NotRequired, true};
        } else if (_state.record.status != ConsentStatus::Obtained) {
            _state.record = ConsentStore::Record{ConsentStatus::Required, false};
        }
        _state.formAvailable = regulated && _profile.formAvailable;
        // Copied under the lock so that the file can be written after it is released.
        record = _state.record;
    }
    _store.Save(record);
}

ConsentStatus UmpSdk::GetConsentStatus() const {
    std::lock_guard lock(_mutex);
    return _state.record.status;
}

bool UmpSdk::IsConsentFormAvailable() const {
    std::lock_guard lock(_mutex);
    return _state.formAvailable;
}

bool UmpSdk::CanRequestAds() const {
    // Read once, so both comparisons look at the same status. GetConsentStatus takes the lock
    // itself, so it must not be held here.
    ConsentStatus status = GetConsentStatus();
    return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

void UmpSdk::Reset() {
    {
        std::lock_guard lock(_mutex);
        _state.record = {};
        _state.formAvailable = false;
    }
    // The file goes as well; otherwise the next start would load the old decision again.
    _store.Clear();
    _environment.Privacy().SetPersonalisedAdsRefused(false);
}

void UmpSdk::LoadConsentForm(OnFormLoaded onLoaded) {
    if (!onLoaded) {
        return;  // nobody would receive the form
    }
    if (!IsConsentFormAvailable()) {
        _worker.Post(0.0, [onLoaded] { onLoaded(nullptr, FormError{FORM_UNAVAILABLE, "No available form can be built."}); });
        return;
    }
    double latency = _environment.Random().Between(_profile.formLoad.latency.first, _profile.formLoad.latency.second);
    std::optional<FormError> error = Draw(_profile.formLoad.failure, _profile.formLoad.error);
    std::shared_ptr<ConsentForm> form;
    if (!error) {
        // The form gets _self and not a plain pointer, so Show can tell whether the SDK still
        // exists.
        form = std::shared_ptr<ConsentForm>(new ConsentForm(_self));
    }
    // The caller receives either a form or an error, never both.
    _worker.Post(latency, [onLoaded, form, error] { onLoaded(form, error); });
}

void UmpSdk::ShowForm(ConsentForm& form, ConsentForm::OnDismissed onDismissed) {
    std::optional<FormError> refusal;
    {
        std::lock_guard lock(_mutex);
        // Checking and marking happen under one lock, so two calls with the same form cannot both
        // pass. A form refused because another is on screen is not marked and can be shown later.
        if (form._used) {
            refusal = FormError{FORM_ALREADY_USED, "The form was already used."};
        } else if (_state.formOnScreen) {
            refusal = FormError{FORM_ON_SCREEN, "A form is already on screen."};
        } else {
            form._used = true;
        }
    }
    if (!refusal) {
        // Drawn after the form was marked, so a simulated failure uses it up and a new one has to
        // be loaded.
        refusal = Draw(_profile.formShowFailure, _profile.formShowError);
    }
    if (refusal) {
        if (onDismissed) {
            _worker.Post(0.0, [onDismissed, refusal] { onDismissed(refusal); });
        }
        return;
    }
    {
        std::lock_guard lock(_mutex);
        // Set only after the draw, so a failed attempt does not block the next form.
        _state.formOnScreen = true;
    }
    std::weak_ptr<UmpSdk*> self = _self;
    ITestAdPresenter::ConsentFormEvents events;
    // If the SDK is destroyed while the form is open, the choice is dropped: nothing is saved and
    // onDismissed is not called.
    events.onChoice = [self, onDismissed](bool personalised) {
        if (std::shared_ptr<UmpSdk*> sdk = self.lock()) {
            (*sdk)->Decide(personalised, onDismissed);
        }
    };
    _environment.Presenter().ShowConsentForm(std::move(events));
}

void UmpSdk::Decide(bool personalised, ConsentForm::OnDismissed onDismissed) {
    ConsentStore::Record record{ConsentStatus::Obtained, personalised};
    {
        std::lock_guard lock(_mutex);
        _state.record = record;
        // Allows the next form to be shown.
        _state.formOnScreen = false;
    }
    _environment.Privacy().SetPersonalisedAdsRefused(!personalised);
    _store.Save(record);
    if (onDismissed) {
        // Posted last, when the record, the privacy setting and the save attempt are done, so the
        // callback finds the decision in place.
        _worker.Post(0.0, [onDismissed] { onDismissed(std::nullopt); });
    }
}
