/*
 * Checks how a kernel-style route table becomes a reachability answer. The main test feeds table
 * text and an interface-is-up callback straight into FromRouteTable, so its results do not depend
 * on the network of the machine running it. The two shorter tests cover the forced-offline switch
 * and the settable double that other tests can use through IReachability.
 */
#include "platform/engine/services/SystemReachability.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/engine/services/FixedReachability.h"

namespace {

const std::string HEADER = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Builds one tab-separated row in the column order of HEADER. Interface, destination and flags
// vary, because those are what the cases decide on; the remaining columns stay constant.
std::string Route(const std::string& iface, const std::string& destination, const std::string& flags) {
    return iface + "\t" + destination + "\t0102A8C0\t" + flags + "\t0\t0\t100\t00000000\t0\t0\t0\n";
}

TEST(SystemReachabilityTest, DecidesFromTheDefaultRouteAndItsInterface) {
    // eth1 is left out on purpose: it plays the interface that has a default route but is down.
    const std::set<std::string> up = {"eth0", "wlan0", "wwan0", "ppp0", "rmnet_data0", "usb0", "enp3s0"};
    // The set has no transparent comparator, so the view must be turned into a string before the
    // lookup.
    auto isUp = [&up](std::string_view name) { return up.contains(std::string(name)); };
    struct Case {
        std::string name;
        std::string table;
        NetworkReachability expected;
    };
    // Flags are hexadecimal and bit 1 means up: 0001 and 0003 count, 0002 does not. Row order does
    // not matter, since wlan0 listed after wwan0 still gives the local network. In the mixed
    // malformed case the broken rows name eth0 or wlan0, both up, so accepting one would turn the
    // expected carrier answer into a local network one.
    const std::vector<Case> cases = {
        {"empty", "", NetworkReachability::NotReachable},
        {"header only", HEADER, NetworkReachability::NotReachable},
        {"no default route", HEADER + Route("eth0", "0002A8C0", "0001"), NetworkReachability::NotReachable},
        {"default route down", HEADER + Route("eth0", "00000000", "0002"), NetworkReachability::NotReachable},
        {"interface down", HEADER + Route("eth1", "00000000", "0003"), NetworkReachability::NotReachable},
        {"loopback", HEADER + Route("lo", "00000000", "0003"), NetworkReachability::NotReachable},
        {"eth0", HEADER + Route("eth0", "00000000", "0003"), NetworkReachability::ReachableViaLocalAreaNetwork},
        {"wired by other name", Route("enp3s0", "00000000", "0003"), NetworkReachability::ReachableViaLocalAreaNetwork},
        {"wwan0", HEADER + Route("wwan0", "00000000", "0003"), NetworkReachability::ReachableViaCarrierDataNetwork},
        {"ppp0", HEADER + Route("ppp0", "00000000", "0001"), NetworkReachability::ReachableViaCarrierDataNetwork},
        {"rmnet", HEADER + Route("rmnet_data0", "00000000", "0003"), NetworkReachability::ReachableViaCarrierDataNetwork},
        {"usb tether", HEADER + Route("usb0", "00000000", "0003"), NetworkReachability::ReachableViaCarrierDataNetwork},
        {"lan wins over carrier", HEADER + Route("wwan0", "00000000", "0003") + Route("wlan0", "00000000", "0003"),
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"carrier beside dead lan", HEADER + Route("eth1", "00000000", "0003") + Route("wwan0", "00000000", "0003"),
         NetworkReachability::ReachableViaCarrierDataNetwork},
        {"spaces and no trailing newline", "eth0   00000000 0102A8C0 0003", NetworkReachability::ReachableViaLocalAreaNetwork},
        {"malformed lines skipped",
         HEADER + "eth0\t00000000\n" + "eth0 00000000 0102A8C0 zz03\n" + "eth0 00000000 0102A8C0 0x3\n" + "\n\t\n" +
             "wlan0\t0000000\t0\t0003\n" + Route("wwan0", "00000000", "0003"),
         NetworkReachability::ReachableViaCarrierDataNetwork},
        {"malformed only", "eth0\t00000000\t\n\x01\xFF garbage\n", NetworkReachability::NotReachable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemReachability::FromRouteTable(c.table, isUp), c.expected) << c.name;
    }
}

TEST(SystemReachabilityTest, ForcedOfflineAnswersNotReachable) {
    EXPECT_EQ(SystemReachability(true).InternetReachability(), NetworkReachability::NotReachable);
}

TEST(SystemReachabilityTest, FixedReachabilityAnswersWhatItWasSet) {
    FixedReachability reachability;
    // Reads go through the interface while Set is called on the object, so a change must reach
    // code that holds just an IReachability.
    const IReachability& asked = reachability;
    EXPECT_EQ(asked.InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    reachability.Set(NetworkReachability::NotReachable);
    EXPECT_EQ(asked.InternetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(FixedReachability(NetworkReachability::ReachableViaCarrierDataNetwork).InternetReachability(),
              NetworkReachability::ReachableViaCarrierDataNetwork);
}

}  // namespace
