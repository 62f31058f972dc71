#pragma once
#include "platform/engine/services/IReachability.h"

// The browser's own word on the network (navigator.onLine); a page is always on a local network
// as far as the game can tell.
class BrowserReachability final : public IReachability {
public:
    explicit BrowserReachability(bool forcedOffline) : _forcedOffline(forcedOffline) {}

    NetworkReachability InternetReachability() const override;

private:
    bool _forcedOffline;
};
