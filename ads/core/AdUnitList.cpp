/*
 * Answers questions about an ad kind by scanning the stored units in the order they were set. Both
 * queries go through OfKind, so a kind claimed twice is logged on every query, not just once.
 */
#include "ads/core/AdUnitList.h"

#include <algorithm>

#include "ads/core/BaseAdScript.h"
#include "util/StringXts.h"

std::vector<BaseAdScript*> AdUnitList::OfKind(AdsType adsType, const char* operation) const {
    std::vector<BaseAdScript*> found;
    for (BaseAdScript* unit : _units) {
        if (unit->GetAdsType() == adsType) {
            found.push_back(unit);
        }
    }
    if (found.size() > 1) {
        StringXts::LogEditor(std::string("Error in ") + operation + "(AdsType): few " + _networkName + " scripts have ads type " +
                             std::string(EnumName(adsType)));
    }
    return found;
}

bool AdUnitList::IsReadyForShow(AdsType adsType) const {
    std::vector<BaseAdScript*> units = OfKind(adsType, "IsReadyForShow");
    // The empty check must come first, because front() on an empty vector is undefined.
    return !units.empty() && units.front()->IsReadyToShow();
}

bool AdUnitList::IsExecutionNow(AdsType adsType) const {
    std::vector<BaseAdScript*> units = OfKind(adsType, "IsExecutionNow");
    return std::any_of(units.begin(), units.end(), [](BaseAdScript* unit) { return unit->IsExecutingNow(); });
}
