/*
 * Checks the type of the house-ad component and builds the back-fill around it. Casting null gives
 * null, so one test catches both a missing and a mistyped view; either way the caller gets an
 * object, holding a null view.
 */
#include "ads/houseads/HouseAdsFactory.h"

#include "ads/houseads/BackFillImplementation.h"
#include "ads/houseads/CrossPromoAdsView.h"
#include "platform/engine/core/Log.h"

std::unique_ptr<IAdsImplementation> HouseAdsFactory::CreateBackFill(Component* crossPromoAdsView) {
    auto* view = dynamic_cast<CrossPromoAdsView*>(crossPromoAdsView);
    if (view == nullptr) {
        Log::Error(crossPromoAdsView == nullptr
                       ? "HouseAdsFactory: the ads service has no house-ad view; house ads report back at once"
                       : "HouseAdsFactory: the ads service's house-ad view is a " + std::string(crossPromoAdsView->TypeName()) +
                             ", not a CrossPromoAdsView; house ads report back at once");
    }
    return std::make_unique<BackFillImplementation>(view, _androidBridge);
}
