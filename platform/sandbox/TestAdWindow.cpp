/*
 * Counts _left down from Begin in unscaled time, keeps the close button inactive until it reaches
 * zero, then reports the end once. Close does not test the time itself; the inactive button is
 * what holds back an early tap.
 */
#include "platform/sandbox/TestAdWindow.h"

#include <cmath>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/ui/Text.h"

void TestAdWindow::Begin(Setup setup) {
    _setup = std::move(setup);
    _left = _setup.seconds;
    _begun = true;
    if (SceneObject* close = _setup.closeButton.Get()) {
        close->SetActive(_left <= 0.0);
    }
    ShowLeft();
    if (_left <= 0.0 && _setup.onCountdownEnd) {
        _setup.onCountdownEnd();
    }
}

void TestAdWindow::Update() {
    // Once the time is up nothing more runs here, so onCountdownEnd does not fire again.
    if (!_begun || _left <= 0.0) {
        return;
    }
    _left -= GetSceneObject().GetWorld().GetTime().UnscaledDeltaTime();
    ShowLeft();
    if (_left > 0.0) {
        return;
    }
    if (SceneObject* close = _setup.closeButton.Get()) {
        close->SetActive(true);
    }
    if (_setup.onCountdownEnd) {
        _setup.onCountdownEnd();
    }
}

void TestAdWindow::ShowLeft() {
    Text* countdown = _setup.countdown.Get();
    if (countdown == nullptr) {
        return;
    }
    if (_left > 0.0) {
        // Rounded up: 4.2 s left shows 5, and 0 is never shown.
        countdown->SetText(_setup.countdownText ? _setup.countdownText(static_cast<int>(std::ceil(_left))) : "");
    } else {
        countdown->SetText(_setup.finishedText);
    }
}

void TestAdWindow::Close() {
    if (_closed) {
        return;
    }
    _closed = true;
    auto onClosed = std::move(_setup.onClosed);
    GetSceneObject().GetWorld().Destroy(GetSceneObject());
    if (onClosed) {
        onClosed();
    }
}
