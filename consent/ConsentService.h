#pragma once
#include <memory>
#include <string>

#include "consent/IConsentImplementation.h"
#include "consent/IConsentService.h"
#include "consent/IConsentServiceDebug.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/core/Event.h"

class GlobalCoroutinePlayer;
class IMainThreadExecutor;
class UmpSdk;

// Starts the consent flow at start-up, on its own, before the ads; the ads side asks the consent
// SDK directly whether it may request ads.
class ConsentService final : public IConsentService, public IConsentServiceDebug, public IInitializable {
public:
    static constexpr const char* NO_IMPLEMENTATION_ERROR =
        "ConsentService: ConsentImplementation are not defined! Maybe something wrong!";

    // For runs without the consent SDK.
    class EditorDummyImplementation final : public IConsentImplementation {
    public:
        int SubscribeOnUpdateStatus(std::function<void()> listener) override {
            return _onUpdateStatus.Subscribe(std::move(listener));
        }
        void UnsubscribeOnUpdateStatus(int token) override { _onUpdateStatus.Unsubscribe(token); }
        bool IsNeedRevokeButton() const override { return true; }
        void Init(IMainThreadExecutor& mainThreadExecutor, GlobalCoroutinePlayer& coroutinePlayer) override;
        void Revoke() override;
        std::string DebugStatus() const override { return "Editor dummy!"; }
        void DebugReset() override {}
        void DebugUpdate() override {}
        void DebugLoadForm() override {}
        void DebugShowForm() override {}

    private:
        Event<> _onUpdateStatus;
    };

    // The container's injection: the SDK is null in builds without one.
    void Construct(IMainThreadExecutor& mainThreadExecutor, GlobalCoroutinePlayer& coroutinePlayer, UmpSdk* sdk);
    void Initialize() override;

    int SubscribeOnUpdate(std::function<void()> listener) override;
    void UnsubscribeOnUpdate(int token) override;
    bool IsNeedForThisStore() const override { return true; }
    bool IsNeedRevokeButton() const override;
    void Revoke() override;
    IConsentImplementation* Implementation() override { return _implementation.get(); }

private:
    void InitConsent();

    IMainThreadExecutor* _mainThreadExecutor = nullptr;  // process-wide services, bound in the same container
    GlobalCoroutinePlayer* _coroutinePlayer = nullptr;
    std::shared_ptr<IConsentImplementation> _implementation;
};
