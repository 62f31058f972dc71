#pragma once
#include <string>

namespace GoogleMobileAds {

// What a rewarded ad grants.
struct Reward {
    std::string Type;
    double Amount = 0.0;
};

}  // namespace GoogleMobileAds
