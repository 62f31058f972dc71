#pragma once
#include <string>
#include <vector>

#include "ads/core/AdsType.h"

class BaseAdScript;

// The units a network source started, asked by kind. `networkName` goes into the developer
// line written when two units claim one kind.
class AdUnitList final {
public:
    explicit AdUnitList(std::string networkName) : _networkName(std::move(networkName)) {}

    void Set(std::vector<BaseAdScript*> units) { _units = std::move(units); }
    const std::vector<BaseAdScript*>& Units() const { return _units; }
    // False when no unit serves the kind; otherwise the first one's answer.
    bool IsReadyForShow(AdsType adsType) const;
    // False when no unit serves the kind; otherwise whether any of them has its ad on screen.
    bool IsExecutionNow(AdsType adsType) const;

private:
    std::vector<BaseAdScript*> OfKind(AdsType adsType, const char* operation) const;

    std::string _networkName;
    std::vector<BaseAdScript*> _units;  // owned by the source, which outlives this list
};
