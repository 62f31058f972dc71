/*
 * Runs an adult check whose state is whether the view is active. RequestPass stores the two
 * callbacks, words a new sum and shows the view; a correct held answer or Cancel then takes its
 * own callback, closes the view and calls it. The services from Construct are tested for null
 * before use, so without them the gate counts as on, makes no click and words its sums in digits.
 */
#include "parentalgate/ParentalGate.h"

#include <utility>

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/services/PreferenceStore.h"
#include "platform/localization/LocalizationManager.h"
#include "util/ListExtensions.h"

namespace {

// Text without the marker comes back unchanged, so a translated pattern may leave a number out.
std::string ReplaceFirst(std::string text, std::string_view marker, const std::string& value) {
    std::size_t at = text.find(marker);
    return at == std::string::npos ? text : text.replace(at, marker.size(), value);
}

}  // namespace

void ParentalGate::Construct(PreferenceStore& preferences, LocalizationManager& localization, ClickSound& click) {
    _preferences = &preferences;
    _localization = &localization;
    _click = &click;
}

void ParentalGate::Reflect(FieldVisitor& fields) {
    fields.Field("view", _view);
    fields.Field("sumLabel", _sumLabel);
    fields.Field("answers", _answers);
    fields.Field("cancelButton", _cancelButton, FieldFlags::CanBeNull);
    fields.Field("enabledByDefault", _enabledByDefault);
    fields.Field("seed", _seed, FieldFlags::CanBeZero);
    fields.Operation("Cancel", &ParentalGate::Cancel);
}

void ParentalGate::OnAwake() {
    if (_seed != 0) {
        _seeded.emplace(static_cast<std::uint32_t>(_seed));
    }
    for (std::size_t i = 0; i < _answers.size(); ++i) {
        HoldToConfirm* answer = _answers[i].Get();
        if (answer == nullptr) {
            // An empty slot still gets an entry, so that _subscriptions[i] belongs to _answers[i]
            // when OnDestroy walks both lists.
            _subscriptions.push_back({-1, -1});
            continue;
        }
        _subscriptions.push_back({answer->OnHeld().Subscribe([this, i]() { OnAnswerHeld(static_cast<int>(i)); }),
                                  answer->OnPressed().Subscribe([this]() { Click(); })});
    }
    // This subscription only plays the click; closing goes through Cancel, which Reflect exposes
    // as an operation.
    if (Button* cancel = _cancelButton.Get()) {
        _cancelSubscription = cancel->OnClick().Subscribe([this]() { Click(); });
    }
    if (_answers.size() != static_cast<std::size_t>(GateChallenge::CHOICES)) {
        Log::Error(PrintScriptLocation() + ": needs " + std::to_string(GateChallenge::CHOICES) + " answers, has " +
                   std::to_string(_answers.size()));
    }
    if (_view) {
        _view->SetActive(false);
    }
}

void ParentalGate::OnDestroy() {
    for (std::size_t i = 0; i < _answers.size() && i < _subscriptions.size(); ++i) {
        if (HoldToConfirm* answer = _answers[i].Get()) {
            answer->OnHeld().Unsubscribe(_subscriptions[i].held);
            answer->OnPressed().Unsubscribe(_subscriptions[i].pressed);
        }
    }
    _subscriptions.clear();
    if (Button* cancel = _cancelButton.Get(); cancel != nullptr && _cancelSubscription >= 0) {
        cancel->OnClick().Unsubscribe(_cancelSubscription);
    }
    _cancelSubscription = -1;
}

void ParentalGate::Click() {
    if (_click != nullptr) {
        _click->Play(GetComponent<AudioSource>());
    }
}

bool ParentalGate::IsEnabled() const {
    int fallback = _enabledByDefault ? 1 : 0;
    // Without a preference store the gate is on, whatever _enabledByDefault says.
    return _preferences == nullptr || _preferences->GetInt(ENABLED_KEY, fallback) != 0;
}

void ParentalGate::SetEnabled(bool enabled) {
    if (_preferences != nullptr) {
        _preferences->SetInt(ENABLED_KEY, enabled ? 1 : 0);
    }
}

bool ParentalGate::IsShowing() const { return _view && _view->ActiveSelf(); }

void ParentalGate::RequestPass(PassedCallback onPassed, CancelledCallback onCancelled) {
    if (!IsEnabled()) {
        if (onPassed) {
            onPassed();
        }
        return;
    }
    if (IsShowing()) {
        // The pending request is cancelled before the new callbacks are stored. Close clears both
        // fields, so the other order would lose the new request.
        Cancel();
    }
    _onPassed = std::move(onPassed);
    _onCancelled = std::move(onCancelled);
    // The sum is set before the view is shown, so the previous one does not appear.
    AskNewSum();
    if (_view) {
        _view->SetActive(true);
    }
    Log::Info("ParentalGate - shown");
    _onShowingChanged.Invoke(true);
}

void ParentalGate::AskNewSum() {
    // The seeded generator is kept between calls and advances, so a fixed seed gives a repeatable
    // run of sums, not the same sum each time.
    _challenge = GateChallenge::Make(_seeded ? *_seeded : ListExtensions::Generator());
    if (Text* label = _sumLabel.Get()) {
        label->SetText(SumInWords(_challenge));
    }
    // Stops at the shorter list, so a wrong number of answers, which OnAwake only logs, does not
    // read past either end.
    for (std::size_t i = 0; i < _answers.size() && i < _challenge.choices.size(); ++i) {
        HoldToConfirm* answer = _answers[i].Get();
        Text* number = answer != nullptr ? answer->GetSceneObject().GetComponentInChildren<Text>(true) : nullptr;
        if (number != nullptr) {
            number->SetText(std::to_string(_challenge.choices[i]));
        }
    }
}

std::string ParentalGate::NumberInWords(int number) const {
    std::string term = NUMBER_TERM_PREFIX + std::to_string(number);
    std::optional<std::string> word = _localization != nullptr ? _localization->TryGetTranslation(term) : std::nullopt;
    // For 7 this looks up GateNumber7 and falls back to the digit when there is no translation.
    return word ? *word : std::to_string(number);
}

std::string ParentalGate::SumInWords(const GateChallenge& challenge) const {
    std::optional<std::string> pattern = _localization != nullptr ? _localization->TryGetTranslation(SUM_TERM) : std::nullopt;
    std::string text = pattern ? *pattern : "{0} + {1}";
    // Markers are found by name, so a language may put the terms in either order. With no
    // translations, 7 and 5 read "7 + 5".
    text = ReplaceFirst(std::move(text), "{0}", NumberInWords(challenge.first));
    return ReplaceFirst(std::move(text), "{1}", NumberInWords(challenge.second));
}

void ParentalGate::OnAnswerHeld(int index) {
    // A hold counts only while the check is up; otherwise the challenge may belong to a request
    // that has ended.
    if (!IsShowing()) {
        return;
    }
    // A wrong answer keeps the view and both callbacks, so the same request stays pending under
    // the new sum.
    if (index != _challenge.correctIndex) {
        Log::Info("ParentalGate - wrong answer, a new sum");
        AskNewSum();
        return;
    }
    Log::Info("ParentalGate - passed");
    // Moved out first because Close clears both fields. It is called last, with the gate already
    // hidden, so the callback can make a new request without Close wiping it.
    PassedCallback onPassed = std::move(_onPassed);
    Close();
    if (onPassed) {
        onPassed();
    }
}

void ParentalGate::Cancel() {
    if (!IsShowing()) {
        return;
    }
    Log::Info("ParentalGate - cancelled");
    CancelledCallback onCancelled = std::move(_onCancelled);
    Close();
    if (onCancelled) {
        onCancelled();
    }
}

void ParentalGate::Close() {
    // Both callbacks go together, since a request ends in one outcome and the other must not run
    // later.
    _onPassed = nullptr;
    _onCancelled = nullptr;
    if (_view) {
        _view->SetActive(false);
    }
    _onShowingChanged.Invoke(false);
}
