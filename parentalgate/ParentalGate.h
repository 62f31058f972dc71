#pragma once
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "parentalgate/GateChallenge.h"
#include "parentalgate/HoldToConfirm.h"
#include "parentalgate/IParentalGate.h"
#include "platform/engine/audio/ClickSound.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/services/PreferenceStore.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/localization/LocalizationManager.h"
#include "util/CheckedBehaviour.h"

// The parental gate drawn by the game: a sum shown in words and four numbers, of which the right
// one must be held for three seconds. A wrong number held that long asks a new sum; the cancel
// button returns to play. Lives on its own template, kept across scenes; the view is inactive
// while no one asks. Every press of an answer and the cancel button clicks, on the audio source
// beside the gate, as long as the game's sound switch is on.
class ParentalGate final : public CheckedBehaviour, public IParentalGate {
    COMPONENT(ParentalGate, CheckedBehaviour)

public:
    // The stored switch: absent follows `enabledByDefault`, 0 is off, anything else on.
    static constexpr const char* ENABLED_KEY = "ParentalGate";
    static constexpr const char* NUMBER_TERM_PREFIX = "GateNumber";
    static constexpr const char* SUM_TERM = "GateSum";

    void Construct(PreferenceStore& preferences, LocalizationManager& localization, ClickSound& click);

    void RequestPass(PassedCallback onPassed, CancelledCallback onCancelled = nullptr) override;
    bool IsShowing() const override;
    bool IsEnabled() const override;
    // Raised with true when the check comes up and with false when it goes, passed or cancelled.
    Event<bool>& OnShowingChanged() { return _onShowingChanged; }
    void SetEnabled(bool enabled);

    // Bound to the cancel button.
    void Cancel();

    const GateChallenge& Challenge() const { return _challenge; }
    // The sum as the gate words it in the current language ("seven plus five").
    std::string SumInWords(const GateChallenge& challenge) const;

protected:
    void OnAwake() override;
    void OnDestroy() override;
    void Reflect(FieldVisitor& fields);

private:
    void AskNewSum();
    void OnAnswerHeld(int index);
    void Close();
    std::string NumberInWords(int number) const;
    void Click();

    Ref<SceneObject> _view;
    Ref<Text> _sumLabel;
    std::vector<Ref<HoldToConfirm>> _answers;
    Ref<Button> _cancelButton;
    bool _enabledByDefault = true;
    // 0 draws sums from the game's one generator; tests and scripted visits fix it.
    int _seed = 0;

    GateChallenge _challenge;
    std::optional<std::mt19937> _seeded;  // only with a fixed seed
    struct AnswerSubscriptions {
        int held;
        int pressed;
    };
    std::vector<AnswerSubscriptions> _subscriptions;  // one per answer, in order
    int _cancelSubscription = -1;
    Event<bool> _onShowingChanged;
    PassedCallback _onPassed;
    CancelledCallback _onCancelled;
    PreferenceStore* _preferences = nullptr;       // owned by the app, which outlives every scene
    LocalizationManager* _localization = nullptr;  // likewise
    ClickSound* _click = nullptr;                  // likewise
};
