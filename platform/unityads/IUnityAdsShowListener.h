#pragma once
#include <string>

#include "platform/unityads/UnityAdsShowCompletionState.h"
#include "platform/unityads/UnityAdsShowError.h"

// Told how one show of a placement goes, on the SDK's thread.
class IUnityAdsShowListener {
public:
    virtual ~IUnityAdsShowListener() = default;
    virtual void OnUnityAdsShowFailure(const std::string& placementId, UnityAdsShowError error, const std::string& message) = 0;
    virtual void OnUnityAdsShowStart(const std::string& placementId) = 0;
    virtual void OnUnityAdsShowClick(const std::string& placementId) = 0;
    virtual void OnUnityAdsShowComplete(const std::string& placementId, UnityAdsShowCompletionState state) = 0;
};
