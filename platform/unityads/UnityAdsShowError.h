/*
 * Turns a numeric show error code into an enum value and that value into its name, falling back to
 * UNKNOWN both ways. The cast relies on the values staying contiguous from 0 to 6.
 */
#pragma once
#include <string_view>

// Why a loaded placement could not be shown; a profile's show error code is one of these values.
enum class UnityAdsShowError {
    INTERNAL_ERROR = 0,
    NOT_INITIALIZED = 1,
    NOT_READY = 2,
    VIDEO_PLAYER_ERROR = 3,
    INVALID_ARGUMENT = 4,
    NO_CONNECTION = 5,
    ALREADY_SHOWING = 6,
    UNKNOWN = 7,
};

// A code of 2 gives NOT_READY; 7, anything above it and negative codes give UNKNOWN. A new value
// needs this upper bound raised too.
constexpr UnityAdsShowError UnityAdsShowErrorOf(int code) {
    return code >= 0 && code <= 6 ? static_cast<UnityAdsShowError>(code) : UnityAdsShowError::UNKNOWN;
}

constexpr std::string_view UnityAdsShowErrorName(UnityAdsShowError error) {
    switch (error) {
        case UnityAdsShowError::INTERNAL_ERROR: return "INTERNAL_ERROR";
        case UnityAdsShowError::NOT_INITIALIZED: return "NOT_INITIALIZED";
        case UnityAdsShowError::NOT_READY: return "NOT_READY";
        case UnityAdsShowError::VIDEO_PLAYER_ERROR: return "VIDEO_PLAYER_ERROR";
        case UnityAdsShowError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
        case UnityAdsShowError::NO_CONNECTION: return "NO_CONNECTION";
        case UnityAdsShowError::ALREADY_SHOWING: return "ALREADY_SHOWING";
        // Shares the final return with values outside the enum.
        case UnityAdsShowError::UNKNOWN: break;
    }
    return "UNKNOWN";
}
