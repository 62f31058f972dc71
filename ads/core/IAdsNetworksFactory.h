#pragma once
#include <memory>
#include <vector>

class DiContainer;
class IAdsImplementation;

// Makes the ad-network sources of the mobile stores. The adapters sit above this package, so the
// composition root binds the factory that knows them.
class IAdsNetworksFactory {
public:
    virtual ~IAdsNetworksFactory() = default;
    // In the order the ads service mediates them, each made with the container.
    virtual std::vector<std::unique_ptr<IAdsImplementation>> CreateNetworks(DiContainer& diContainer) = 0;
    // The web portal's source, already connected to the hosting page; null where none is linked.
    virtual std::unique_ptr<IAdsImplementation> CreateWebPortal(DiContainer& diContainer) = 0;
};
