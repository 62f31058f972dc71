#pragma once
#include <string>

#include "platform/unityads/UnityAdsInitializationError.h"

// Told once how the SDK's start went, on the SDK's thread.
class IUnityAdsInitializationListener {
public:
    virtual ~IUnityAdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(UnityAdsInitializationError error, const std::string& message) = 0;
};
