/*
 * Plain settings passed to UmpSdk::RequestConsentInfoUpdate, where a debug geography other than
 * Disabled overrides both profile and device locale.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/ump/ConsentStatus.h"

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

// What a consent-information update asks for.
struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings consentDebugSettings;
};
