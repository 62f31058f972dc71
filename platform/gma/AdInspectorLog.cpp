/*
 * Keeps one record per pair of ad kind and ad unit id: new outcomes replace the last load or show
 * result, while the counters only grow. The public methods take the mutex and Find relies on it
 * being held.
 */
#include "platform/gma/AdInspectorLog.h"

namespace GoogleMobileAds {

AdInspectorLog::Unit& AdInspectorLog::Find(SandboxAdKind kind, const std::string& adUnitId) {
    for (Unit& unit : _units) {
        if (unit.kind == kind && unit.adUnitId == adUnitId) {
            return unit;
        }
    }
    // This may move the whole vector, so a reference from an earlier Find must not be kept past
    // the lock.
    _units.push_back(Unit{kind, adUnitId, std::nullopt, std::nullopt, 0, 0});
    return _units.back();
}

void AdInspectorLog::LoadRequested(SandboxAdKind kind, const std::string& adUnitId, double at) {
    std::lock_guard lock(_mutex);
    Unit& unit = Find(kind, adUnitId);
    unit.load = Outcome{"loading", at};
    ++unit.loads;
}

void AdInspectorLog::LoadEnded(SandboxAdKind kind, const std::string& adUnitId, std::string what, double at) {
    std::lock_guard lock(_mutex);
    Find(kind, adUnitId).load = Outcome{std::move(what), at};
}

void AdInspectorLog::ShowOutcome(SandboxAdKind kind, const std::string& adUnitId, std::string what, double at, bool opened) {
    std::lock_guard lock(_mutex);
    Unit& unit = Find(kind, adUnitId);
    unit.show = Outcome{std::move(what), at};
    if (opened) {
        ++unit.shows;
    }
}

std::vector<AdInspectorLog::Unit> AdInspectorLog::Units() const {
    std::lock_guard lock(_mutex);
    // Copied under the lock, so the reader can walk the list while new outcomes are written.
    return _units;
}

}  // namespace GoogleMobileAds
