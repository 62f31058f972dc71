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
};
