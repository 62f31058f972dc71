#pragma once
#include <functional>

// An adult check before anything leaves the game (a store page, the maker's site, the privacy
// policy): a young child tapping at random never gets through. Store-link buttons and house ads
// ask it before they open an address.
class IParentalGate {
public:
    using PassedCallback = std::function<void()>;
    using CancelledCallback = std::function<void()>;

    virtual ~IParentalGate() = default;

    // Shows the check and calls `onPassed` once an adult answered it, or `onCancelled` when the
    // check was closed instead. Passes at once when the gate is switched off. A request made while
    // the check is up cancels the pending one.
    virtual void RequestPass(PassedCallback onPassed, CancelledCallback onCancelled = nullptr) = 0;
    virtual bool IsShowing() const = 0;
    virtual bool IsEnabled() const = 0;
};
