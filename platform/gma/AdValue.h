#pragma once
#include <cstdint>
#include <string>

namespace GoogleMobileAds {

// What an impression earned, in micros of the currency.
struct AdValue {
    enum class PrecisionType { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };

    std::int64_t Value = 0;
    std::string CurrencyCode;
    PrecisionType Precision = PrecisionType::Unknown;
};

}  // namespace GoogleMobileAds
