#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/ump/ConsentRequestParameters.h"
#include "platform/ump/ConsentStatus.h"
#include "platform/ump/ConsentStore.h"
#include "platform/ump/FormError.h"
#include "platform/ump/UmpProfile.h"

class SandboxEnvironment;
class SandboxScheduler;
class UmpSdk;

// A loaded consent form. It can be shown once; showing draws the sandbox's form above the game,
// and the player's choice is the decision.
class ConsentForm final {
public:
    using OnDismissed = std::function<void(std::optional<FormError> error)>;

    // Main thread; the dismissal is reported on the SDK's thread.
    void Show(OnDismissed onDismissed);

private:
    friend class UmpSdk;
    explicit ConsentForm(std::weak_ptr<UmpSdk*> sdk) : _sdk(std::move(sdk)) {}

    std::weak_ptr<UmpSdk*> _sdk;
    bool _used = false;
};

// The sandbox consent SDK: consent information, its update, forms, can-request-ads and reset.
// Calls return at once; completions come on the SDK's worker thread. Queries may come from any
// thread. The decision is kept in the per-app data folder across runs.
class UmpSdk final {
public:
    static constexpr const char* SDK_NAME = "ump";
    static constexpr int INTERNAL_ERROR = 0;
    static constexpr int FORM_UNAVAILABLE = 1;
    static constexpr int FORM_ALREADY_USED = 3;
    static constexpr int FORM_ON_SCREEN = 4;

    using OnUpdated = std::function<void(std::optional<FormError> error)>;
    using OnFormLoaded = std::function<void(std::shared_ptr<ConsentForm> form, std::optional<FormError> error)>;

    UmpSdk(SandboxEnvironment& environment, std::filesystem::path dataFolder);
    ~UmpSdk();

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, OnUpdated onUpdated);
    ConsentStatus GetConsentStatus() const;
    bool IsConsentFormAvailable() const;
    bool CanRequestAds() const;
    void Reset();
    void LoadConsentForm(OnFormLoaded onLoaded);

    const UmpProfile& Profile() const { return _profile; }

private:
    friend class ConsentForm;

    struct State {
        ConsentStore::Record record;
        bool formAvailable = false;
        bool formOnScreen = false;
    };

    bool InRegulatedRegion(const ConsentRequestParameters& parameters) const;
    void ApplyUpdate(bool regulated);
    void ShowForm(ConsentForm& form, ConsentForm::OnDismissed onDismissed);
    void Decide(bool personalised, ConsentForm::OnDismissed onDismissed);
    std::optional<FormError> Draw(double failure, const SandboxError& error);

    SandboxEnvironment& _environment;
    SandboxScheduler& _worker;
    ConsentStore _store;
    UmpProfile _profile;
    mutable std::mutex _mutex;
    State _state;
    // Forms and pending reports hold this weakly, so they do nothing once the SDK is gone.
    std::shared_ptr<UmpSdk*> _self;
};
