#pragma once
#include <string>

#include "platform/unityads/UnityAdsLoadError.h"

// Told how one load of a placement went, on the SDK's thread.
class IUnityAdsLoadListener {
public:
    virtual ~IUnityAdsLoadListener() = default;
    virtual void OnUnityAdsAdLoaded(const std::string& placementId) = 0;
    virtual void OnUnityAdsFailedToLoad(const std::string& placementId, UnityAdsLoadError error, const std::string& message) = 0;
};
