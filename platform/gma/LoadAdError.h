#pragma once
#include "platform/gma/AdError.h"

namespace GoogleMobileAds {

// A failed load, with the SDK's load error codes.
class LoadAdError final : public AdError {
public:
    static constexpr int ERROR_CODE_INTERNAL_ERROR = 0;
    static constexpr int ERROR_CODE_INVALID_REQUEST = 1;
    static constexpr int ERROR_CODE_NETWORK_ERROR = 2;
    static constexpr int ERROR_CODE_NO_FILL = 3;

    using AdError::AdError;
};

}  // namespace GoogleMobileAds
