#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kidoz/KidozEvent.h"

class BaseAdScript;
class KidozSdk;

// The SDK events one Kidoz unit listens to. Each handler runs on the main thread while the unit
// lives; the SDK's thread only hands it over.
class KidozUnitEvents final {
public:
    using Handler = std::function<void(const std::string& value)>;

    KidozUnitEvents(KidozSdk& sdk, BaseAdScript& unit) : _sdk(sdk), _unit(unit) {}
    KidozUnitEvents(const KidozUnitEvents&) = delete;
    KidozUnitEvents& operator=(const KidozUnitEvents&) = delete;
    ~KidozUnitEvents() { UnsubscribeAll(); }

    void Subscribe(KidozEvent event, Handler onMainThread);
    void UnsubscribeAll();
    std::size_t Count() const { return _tokens.size(); }

private:
    KidozSdk& _sdk;       // process-wide, bound before the ads service
    BaseAdScript& _unit;  // owns this
    std::vector<int> _tokens;
};
