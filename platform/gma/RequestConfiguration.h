#pragma once
#include <string>
#include <vector>

namespace GoogleMobileAds {

enum class TagForChildDirectedTreatment { Unspecified = -1, False = 0, True = 1 };
enum class TagForUnderAgeOfConsent { Unspecified = -1, False = 0, True = 1 };

// The settings every request of the process carries: how the audience is to be treated, the
// highest content rating allowed, and the devices that get test ads.
class RequestConfiguration final {
public:
    // "" leaves the rating unspecified; otherwise "G", "PG", "T" or "MA".
    static constexpr const char* MAX_AD_CONTENT_RATING_G = "G";

    class Builder final {
    public:
        Builder& SetTagForChildDirectedTreatment(TagForChildDirectedTreatment tag);
        Builder& SetTagForUnderAgeOfConsent(TagForUnderAgeOfConsent tag);
        Builder& SetMaxAdContentRating(std::string rating);
        Builder& SetTestDeviceIds(std::vector<std::string> ids);
        RequestConfiguration build() const;

    private:
        TagForChildDirectedTreatment _childDirected = TagForChildDirectedTreatment::Unspecified;
        TagForUnderAgeOfConsent _underAge = TagForUnderAgeOfConsent::Unspecified;
        std::string _maxAdContentRating;
        std::vector<std::string> _testDeviceIds;
    };

    TagForChildDirectedTreatment TagForChildDirectedTreatmentValue() const { return _childDirected; }
    TagForUnderAgeOfConsent TagForUnderAgeOfConsentValue() const { return _underAge; }
    const std::string& MaxAdContentRating() const { return _maxAdContentRating; }
    const std::vector<std::string>& TestDeviceIds() const { return _testDeviceIds; }

private:
    TagForChildDirectedTreatment _childDirected = TagForChildDirectedTreatment::Unspecified;
    TagForUnderAgeOfConsent _underAge = TagForUnderAgeOfConsent::Unspecified;
    std::string _maxAdContentRating;
    std::vector<std::string> _testDeviceIds;
};

}  // namespace GoogleMobileAds
