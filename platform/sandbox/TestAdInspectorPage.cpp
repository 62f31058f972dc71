/*
 * Shows text from a callback and renews it every REFRESH_SECONDS of unscaled time, with Begin
 * filling it at once; Close destroys the page's object and then reports.
 */
#include "platform/sandbox/TestAdInspectorPage.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/ui/Text.h"

void TestAdInspectorPage::Begin(Setup setup) {
    _setup = std::move(setup);
    Refresh();
}

void TestAdInspectorPage::Update() {
    _sinceRefresh += GetWorld().GetTime().UnscaledDeltaTime();
    if (_sinceRefresh >= REFRESH_SECONDS) {
        Refresh();
    }
}

void TestAdInspectorPage::Refresh() {
    _sinceRefresh = 0.0;
    Text* body = _setup.body.Get();
    if (body != nullptr && _setup.content) {
        body->SetText(_setup.content());
    }
}

void TestAdInspectorPage::Close() {
    if (_closed) {
        return;
    }
    _closed = true;
    GetWorld().Destroy(GetSceneObject());
    // The callback runs from a local, so it does not depend on _setup while it executes.
    if (std::function<void()> onClosed = std::move(_setup.onClosed)) {
        onClosed();
    }
}
