/*
 * Names the reasons a start can fail and turns each into its own spelling, with UNKNOWN standing
 * in for values that have no case.
 */
#pragma once
#include <string_view>

// Why the SDK could not start.
enum class UnityAdsInitializationError { INTERNAL_ERROR = 0, INVALID_ARGUMENT = 1, AD_BLOCKER_DETECTED = 2, UNKNOWN = 3 };

constexpr std::string_view UnityAdsInitializationErrorName(UnityAdsInitializationError error) {
    switch (error) {
        case UnityAdsInitializationError::INTERNAL_ERROR: return "INTERNAL_ERROR";
        case UnityAdsInitializationError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
        case UnityAdsInitializationError::AD_BLOCKER_DETECTED: return "AD_BLOCKER_DETECTED";
        // Leaves the switch for the final return, which a value cast from outside the enum also
        // reaches.
        case UnityAdsInitializationError::UNKNOWN: break;
    }
    return "UNKNOWN";
}
