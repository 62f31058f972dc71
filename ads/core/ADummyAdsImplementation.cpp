/*
 * Answers show requests without an ad: the callback runs before the call returns, rewarded kinds
 * get false, and an empty callback is allowed.
 */
#include "ads/core/ADummyAdsImplementation.h"

#include <algorithm>
#include <cctype>

std::string ADummyAdsImplementation::PriorityId() const {
    std::string id = ImplId();
    // The character goes in as unsigned char because tolower is undefined for negative values
    // other than EOF. An ImplId of "Admob" would give "admob_dummy".
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return id + "_dummy";
}

void ADummyAdsImplementation::ShowReward(RewardCallback closeCallback) {
    if (closeCallback) {
        closeCallback(false);
    }
}

void ADummyAdsImplementation::ShowRewardedInterstitial(RewardCallback closeCallback) {
    if (closeCallback) {
        closeCallback(false);
    }
}

void ADummyAdsImplementation::ShowInterstitial(CloseCallback closeCallback) {
    if (closeCallback) {
        closeCallback();
    }
}
