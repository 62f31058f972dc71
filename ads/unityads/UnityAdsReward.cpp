/*
 * Decides whether a closed rewarded ad earned its reward: COMPLETED does, any other state does
 * not.
 */
#include "ads/unityads/UnityAdsReward.h"

bool UnityAdsReward::OnClosed(UnityAdsShowCompletionState state) {
    bool gain = state == UnityAdsShowCompletionState::COMPLETED;
    ScriptLog(std::string("OnClosed: gain=") + (gain ? "True" : "False"));
    return gain;
}
