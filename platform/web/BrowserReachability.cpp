/*
 * Answers whether the game may count on a network, asking the browser afresh on each call unless
 * offline was forced at construction.
 */
#include "platform/web/BrowserReachability.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, dressup_browser_online, (), { return navigator.onLine ? 1 : 0; });
// clang-format on

NetworkReachability BrowserReachability::InternetReachability() const {
    if (_forcedOffline || dressup_browser_online() == 0) {
        return NetworkReachability::NotReachable;
    }
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}
