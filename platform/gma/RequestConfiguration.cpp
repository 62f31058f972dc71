/*
 * Collects request settings in a builder and copies them into a configuration that has no setters
 * of its own. The setters return the builder so that calls can be chained, and a setting left out
 * keeps its default.
 */
#include "platform/gma/RequestConfiguration.h"

namespace GoogleMobileAds {

RequestConfiguration::Builder& RequestConfiguration::Builder::SetTagForChildDirectedTreatment(TagForChildDirectedTreatment tag) {
    _childDirected = tag;
    return *this;
}

RequestConfiguration::Builder& RequestConfiguration::Builder::SetTagForUnderAgeOfConsent(TagForUnderAgeOfConsent tag) {
    _underAge = tag;
    return *this;
}

RequestConfiguration::Builder& RequestConfiguration::Builder::SetMaxAdContentRating(std::string rating) {
    _maxAdContentRating = std::move(rating);
    return *this;
}

RequestConfiguration::Builder& RequestConfiguration::Builder::SetTestDeviceIds(std::vector<std::string> ids) {
    _testDeviceIds = std::move(ids);
    return *this;
}

// The builder is left unchanged and can build again. A new setting has to be copied here too, or
// it silently stays at its default.
RequestConfiguration RequestConfiguration::Builder::build() const {
    RequestConfiguration configuration;
    configuration._childDirected = _childDirected;
    configuration._underAge = _underAge;
    configuration._maxAdContentRating = _maxAdContentRating;
    configuration._testDeviceIds = _testDeviceIds;
    return configuration;
}

}  // namespace GoogleMobileAds
