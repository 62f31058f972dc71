#pragma once
#include <functional>

// The game's view of privacy consent: whether to offer the revoke button, and the revoke itself.
class IConsentService {
public:
    virtual ~IConsentService() = default;
    // Raised on the main thread after an update, a form's end or a debug reset; the token unsubscribes.
    virtual int SubscribeOnUpdate(std::function<void()> listener) = 0;
    virtual void UnsubscribeOnUpdate(int token) = 0;
    virtual bool IsNeedForThisStore() const = 0;
    virtual bool IsNeedRevokeButton() const = 0;
    virtual void Revoke() = 0;
};
