/*
 * Turns a numeric error code into a load error and a load error into its name, with UNKNOWN as the
 * fallback both ways.
 */
#pragma once
#include <string_view>

// Why a placement could not be loaded; a profile's error code is one of these values.
enum class UnityAdsLoadError {
    INITIALIZE_FAILED = 0,
    INTERNAL_ERROR = 1,
    NO_FILL = 2,
    INVALID_ARGUMENT = 3,
    TIMEOUT = 4,
    UNKNOWN = 5
};

// Checks the range before the cast, so the result is a listed value: 2 gives NO_FILL, while 5, 9
// and -1 give UNKNOWN.
constexpr UnityAdsLoadError UnityAdsLoadErrorOf(int code) {
    return code >= 0 && code <= 4 ? static_cast<UnityAdsLoadError>(code) : UnityAdsLoadError::UNKNOWN;
}

constexpr std::string_view UnityAdsLoadErrorName(UnityAdsLoadError error) {
    switch (error) {
        case UnityAdsLoadError::INITIALIZE_FAILED: return "INITIALIZE_FAILED";
        case UnityAdsLoadError::INTERNAL_ERROR: return "INTERNAL_ERROR";
        case UnityAdsLoadError::NO_FILL: return "NO_FILL";
        case UnityAdsLoadError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
        case UnityAdsLoadError::TIMEOUT: return "TIMEOUT";
        case UnityAdsLoadError::UNKNOWN: break;
    }
    return "UNKNOWN";
}
