/*
 * Judges the kind of network connection from the kernel's IPv4 route table. InternetReachability
 * reads the table, and FromRouteTable goes through its lines for default routes that are up,
 * asking the given check whether their interface is usable. A usable interface without a carrier
 * prefix settles the answer at once, while a carrier one is only remembered. No packet is sent, so
 * the result tells of a route and not of a server that answers.
 */
#include "platform/engine/services/SystemReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* ROUTE_TABLE = "/proc/net/route";
constexpr unsigned ROUTE_FLAG_UP = 0x0001;  // RTF_UP
constexpr std::array<std::string_view, 4> CARRIER_PREFIXES = {"wwan", "rmnet", "ppp", "usb"};

// Splits on runs of spaces and tabs. The fields are views into `line` and are valid only as long
// as its text is.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = line.find_first_not_of(" \t");
    while (at != std::string_view::npos) {
        std::size_t end = line.find_first_of(" \t", at);
        fields.push_back(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        at = line.find_first_not_of(" \t", end);
    }
    return fields;
}

// The whole text must be hexadecimal digits: "0003" gives 3, while "3x" fails because parsing
// stops before the end.
bool ParseHex(std::string_view text, unsigned& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return error == std::errc() && end == text.data() + text.size();
}

// The interface of a line that is an up default route, or empty.
std::string_view DefaultRouteInterface(std::string_view line) {
    std::vector<std::string_view> fields = Fields(line);
    unsigned flags = 0;
    // Field 1 is the destination, all zeros for a default route, and field 3 the flags. The
    // table's heading line drops out here, as its second field is a word.
    if (fields.size() < 4 || fields[1] != "00000000" || !ParseHex(fields[3], flags)) {
        return {};
    }
    return (flags & ROUTE_FLAG_UP) != 0 ? fields[0] : std::string_view();
}

}  // namespace

SystemReachability::SystemReachability(bool forcedOffline) : _forcedOffline(forcedOffline) {}

// No route table to read means no network can be told apart, so the answer is offline.
NetworkReachability SystemReachability::InternetReachability() const {
    if (_forcedOffline) {
        return NetworkReachability::NotReachable;
    }
    std::ifstream in(ROUTE_TABLE);
    if (!in) {
        return NetworkReachability::NotReachable;
    }
    std::ostringstream table;
    table << in.rdbuf();
    return FromRouteTable(table.str(), &IsInterfaceUsable);
}

NetworkReachability SystemReachability::FromRouteTable(std::string_view routeTable, const InterfaceCheck& isUsable) {
    NetworkReachability best = NetworkReachability::NotReachable;
    std::size_t start = 0;
    while (start < routeTable.size()) {
        // A last line without a newline ends at the end of the table, since find then gives npos,
        // the larger value.
        std::size_t end = std::min(routeTable.find('\n', start), routeTable.size());
        std::string_view name = DefaultRouteInterface(routeTable.substr(start, end - start));
        start = end + 1;
        if (name.empty() || !isUsable(name)) {
            continue;
        }
        if (!IsCarrierInterface(name)) {
            return NetworkReachability::ReachableViaLocalAreaNetwork;
        }
        // The search goes on, because a later line may hold a usable local network, which wins
        // over carrier data whatever the order.
        best = NetworkReachability::ReachableViaCarrierDataNetwork;
    }
    return best;
}

bool SystemReachability::IsCarrierInterface(std::string_view name) {
    for (std::string_view prefix : CARRIER_PREFIXES) {
        if (name.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

bool SystemReachability::IsInterfaceUsable(std::string_view name) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return false;
    }
    // Frees the list on every return below.
    std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> addresses(list, &::freeifaddrs);
    constexpr unsigned WANTED = IFF_UP | IFF_RUNNING;
    for (const ifaddrs* entry = addresses.get(); entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_name != nullptr && name == entry->ifa_name) {
            // An interface can be listed once per address; the first entry with the name decides.
            // Both IFF_UP and IFF_RUNNING must be set, and loopback does not count.
            return (entry->ifa_flags & WANTED) == WANTED && (entry->ifa_flags & IFF_LOOPBACK) == 0;
        }
    }
    return false;
}
