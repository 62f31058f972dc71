#include "ads/core/AdsImplementations.h"

#include "ads/core/IAdsImplementation.h"

std::vector<std::unique_ptr<IAdsImplementation>> AdsImplementations::Create(DiContainer& diContainer) {
    (void)diContainer;
    // The AdMob, Kidoz and Unity Ads sources join here, in that order, as each adapter is built.
    return {};
}
