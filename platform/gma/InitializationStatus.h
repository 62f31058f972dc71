#pragma once
#include <map>
#include <string>

namespace GoogleMobileAds {

// How each mediation adapter came out of the SDK's initialisation.
struct AdapterStatus {
    enum class State { NotReady = 0, Ready = 1 };
    State InitializationState = State::NotReady;
    std::string Description;
    int Latency = 0;  // milliseconds
};

class InitializationStatus final {
public:
    explicit InitializationStatus(std::map<std::string, AdapterStatus> statuses) : _statuses(std::move(statuses)) {}
    const std::map<std::string, AdapterStatus>& getAdapterStatusMap() const { return _statuses; }

private:
    std::map<std::string, AdapterStatus> _statuses;
};

}  // namespace GoogleMobileAds
