#pragma once
#include <memory>

class IConsentImplementation;
class UmpSdk;

// Picks how consent is obtained: through the consent SDK when the build has one, otherwise the
// stand-in that needs nothing.
class ConsentImplementation final {
public:
    static std::shared_ptr<IConsentImplementation> Create(UmpSdk* sdk);
};
