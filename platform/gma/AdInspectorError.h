#pragma once
#include "platform/gma/AdError.h"

namespace GoogleMobileAds {

// Why the ad inspector could not open.
class AdInspectorError final : public AdError {
public:
    static constexpr int ERROR_CODE_INTERNAL_ERROR = 0;
    static constexpr int ERROR_CODE_ALREADY_OPEN = 3;

    using AdError::AdError;
};

}  // namespace GoogleMobileAds
