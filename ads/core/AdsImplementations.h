#pragma once
#include <memory>
#include <vector>

class DiContainer;
class IAdsImplementation;

// The network sources of the mobile stores, each made with the container, in preference order.
class AdsImplementations final {
public:
    static std::vector<std::unique_ptr<IAdsImplementation>> Create(DiContainer& diContainer);
};
