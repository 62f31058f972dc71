/*
 * Names how the internet is reached, or that it is not.
 */
#pragma once

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};
