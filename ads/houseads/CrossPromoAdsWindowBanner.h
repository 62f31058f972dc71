#pragma once
#include "ads/houseads/CrossPromoAdsWindow.h"

// A house banner window; the view shows only the ones whose object name ends with "_Bottom".
class CrossPromoAdsWindowBanner final : public CrossPromoAdsWindow {
    COMPONENT(CrossPromoAdsWindowBanner, CrossPromoAdsWindow)
};
