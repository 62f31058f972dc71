#include "ads/core/AdsImplementations.h"

#include "ads/core/IAdsImplementation.h"
#include "ads/core/IAdsNetworksFactory.h"
#include "platform/di/DiContainer.h"

std::vector<std::unique_ptr<IAdsImplementation>> AdsImplementations::Create(DiContainer& diContainer) {
    // A build or test without network adapters binds no factory and mediates house ads only.
    if (!diContainer.HasBinding<IAdsNetworksFactory>()) {
        return {};
    }
    return diContainer.Resolve<IAdsNetworksFactory>().CreateNetworks(diContainer);
}
