/*
 * Holds observers under increasing tokens and calls them only when the foreground state really
 * changes, so a repeated event is dropped.
 */
#include "platform/sandbox/SandboxAppState.h"

#include <algorithm>

int SandboxAppState::Subscribe(Observer observer) {
    int token = _nextToken++;
    _observers.push_back({token, std::move(observer)});
    return token;
}

void SandboxAppState::Unsubscribe(int token) {
    std::erase_if(_observers, [token](const Entry& entry) { return entry.token == token; });
}

void SandboxAppState::Notify(bool foreground) {
    if (foreground == _foreground) {
        return;
    }
    // Set before the calls, so an observer asking IsForeground sees the new state.
    _foreground = foreground;
    // An observer may subscribe or unsubscribe others: walk a copy.
    std::vector<Entry> observers = _observers;
    for (const Entry& entry : observers) {
        entry.observer(foreground);
    }
}
