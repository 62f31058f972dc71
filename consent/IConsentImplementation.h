#pragma once
#include <functional>
#include <string>

class GlobalCoroutinePlayer;
class IMainThreadExecutor;

// One way of obtaining consent: the consent SDK's flow, or a stand-in for runs without it.
class IConsentImplementation {
public:
    virtual ~IConsentImplementation() = default;
    virtual int SubscribeOnUpdateStatus(std::function<void()> listener) = 0;
    virtual void UnsubscribeOnUpdateStatus(int token) = 0;
    virtual bool IsNeedRevokeButton() const = 0;
    virtual void Init(IMainThreadExecutor& mainThreadExecutor, GlobalCoroutinePlayer& coroutinePlayer) = 0;
    virtual void Revoke() = 0;
    virtual std::string DebugStatus() const = 0;
    virtual void DebugReset() = 0;
    virtual void DebugUpdate() = 0;
    virtual void DebugLoadForm() = 0;
    virtual void DebugShowForm() = 0;
};
