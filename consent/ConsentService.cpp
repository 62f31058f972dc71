/*
 * Forwards the game's consent calls to one implementation, chosen in Construct and started by
 * Initialize. Until Construct has run, subscribing returns -1, the revoke button is reported as
 * not needed, and starting or revoking only logs an error. Subscribers are held by the
 * implementation and not here, so the list exists as soon as Construct is done.
 */
#include "consent/ConsentService.h"

#include "consent/ConsentImplementation.h"
#include "platform/engine/core/Color.h"
#include "util/StringXts.h"

namespace {

constexpr Color RED{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color MAGENTA{1.0f, 0.0f, 1.0f, 1.0f};

}  // namespace

void ConsentService::EditorDummyImplementation::Init(IMainThreadExecutor& mainThreadExecutor,
                                                     GlobalCoroutinePlayer& coroutinePlayer) {
    (void)mainThreadExecutor;
    (void)coroutinePlayer;
    // With no flow to wait for, listeners are told at once, inside Init; one that subscribes later
    // misses this call and has to read the state itself.
    _onUpdateStatus.Invoke();
}

void ConsentService::EditorDummyImplementation::Revoke() { StringXts::LogEditor("Revoke consent was called!", MAGENTA); }

// Only stores and chooses; the flow waits for Initialize, which leaves room to subscribe in
// between.
void ConsentService::Construct(IMainThreadExecutor& mainThreadExecutor, GlobalCoroutinePlayer& coroutinePlayer, UmpSdk* sdk) {
    _mainThreadExecutor = &mainThreadExecutor;
    _coroutinePlayer = &coroutinePlayer;
    _implementation = ConsentImplementation::Create(sdk);
}

void ConsentService::Initialize() { InitConsent(); }

void ConsentService::InitConsent() {
    if (_implementation == nullptr || _mainThreadExecutor == nullptr || _coroutinePlayer == nullptr) {
        StringXts::LogEditor(NO_IMPLEMENTATION_ERROR, RED);
        return;
    }
    _implementation->Init(*_mainThreadExecutor, *_coroutinePlayer);
}

int ConsentService::SubscribeOnUpdate(std::function<void()> listener) {
    if (_implementation == nullptr) {
        return -1;
    }
    return _implementation->SubscribeOnUpdateStatus(std::move(listener));
}

void ConsentService::UnsubscribeOnUpdate(int token) {
    if (_implementation != nullptr) {
        _implementation->UnsubscribeOnUpdateStatus(token);
    }
}

bool ConsentService::IsNeedRevokeButton() const { return _implementation != nullptr && _implementation->IsNeedRevokeButton(); }

void ConsentService::Revoke() {
    if (_implementation == nullptr) {
        StringXts::LogEditor(NO_IMPLEMENTATION_ERROR, RED);
        return;
    }
    _implementation->Revoke();
}
