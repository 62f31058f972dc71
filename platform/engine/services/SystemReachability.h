#pragma once
#include <functional>
#include <string_view>

#include "platform/engine/services/IReachability.h"

// Reachable when an interface that is up, running and not loopback carries an IPv4 default route.
class SystemReachability final : public IReachability {
public:
    using InterfaceCheck = std::function<bool(std::string_view name)>;

    explicit SystemReachability(bool forcedOffline);

    NetworkReachability InternetReachability() const override;

    // Decides from the text of /proc/net/route; `isUsable` says whether an interface is up and not
    // loopback. A local network route wins over a carrier one. Malformed lines are skipped.
    static NetworkReachability FromRouteTable(std::string_view routeTable, const InterfaceCheck& isUsable);
    static bool IsCarrierInterface(std::string_view name);

private:
    static bool IsInterfaceUsable(std::string_view name);

    bool _forcedOffline;
};
