/*
 * Manages the units shared by the simpler network sources. SelectUnits must run before InitUnits,
 * since starting and disposing both walk the list it stores.
 */
#include "ads/core/ANetworkAdsImplementation.h"

#include <set>

#include "ads/core/BaseAdScript.h"

void ANetworkAdsImplementation::Dispose() {
    for (BaseAdScript* unit : _ads.Units()) {
        unit->Dispose();
    }
}

// The given units set the order, and repeated kinds count once: a request for reward,
// interstitial, reward against units interstitial, reward, banner keeps interstitial, reward. A
// second call replaces the list, so later calls reach only the new selection.
void ANetworkAdsImplementation::SelectUnits(const std::vector<AdsType>& adsTypes, const std::vector<BaseAdScript*>& units) {
    std::set<AdsType> requested(adsTypes.begin(), adsTypes.end());
    std::vector<BaseAdScript*> selected;
    for (BaseAdScript* unit : units) {
        if (requested.contains(unit->GetAdsType())) {
            selected.push_back(unit);
        }
    }
    _ads.Set(std::move(selected));
}

void ANetworkAdsImplementation::InitUnits(Component& coroutinePlayer, IMainThreadExecutor& mainThreadExecutor,
                                          const AppConfig& appConfig) {
    for (BaseAdScript* unit : _ads.Units()) {
        unit->Init(coroutinePlayer, mainThreadExecutor, appConfig);
    }
}
