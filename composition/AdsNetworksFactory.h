/*
 * Keeps named creator functions for ad adapters, plus a separate one for the web portal. Add and
 * SetWebPortal return the factory so that set-up calls can be chained, and each creator receives
 * the container to take its adapter's dependencies from.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/core/IAdsNetworksFactory.h"

// The network adapters this build links, in mediation order (AdMob, Kidoz, Unity Ads).
class AdsNetworksFactory final : public IAdsNetworksFactory {
public:
    using Creator = std::function<std::unique_ptr<IAdsImplementation>(DiContainer&)>;

    AdsNetworksFactory& Add(std::string implId, Creator creator);
    std::vector<std::unique_ptr<IAdsImplementation>> CreateNetworks(DiContainer& diContainer) override;
    AdsNetworksFactory& SetWebPortal(Creator creator);
    std::unique_ptr<IAdsImplementation> CreateWebPortal(DiContainer& diContainer) override;
    std::vector<std::string> ImplIds() const;

private:
    struct Entry {
        std::string implId;
        Creator creator;
    };
    // A vector keeps the entries in sequence, which carries the mediation order.
    std::vector<Entry> _entries;
    Creator _webPortal;
};
