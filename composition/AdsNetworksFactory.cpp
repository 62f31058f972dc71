/*
 * Keeps an ordered list of named creators and runs them on request against a container, handing
 * ownership of the results to the caller. The web portal creator is held apart and never appears
 * among the networks or their ids.
 */
#include "composition/AdsNetworksFactory.h"

#include "ads/core/IAdsImplementation.h"
#include "platform/engine/core/Log.h"

// Ids are not checked for duplicates: adding one twice yields two entries, both run.
AdsNetworksFactory& AdsNetworksFactory::Add(std::string implId, Creator creator) {
    _entries.push_back({std::move(implId), std::move(creator)});
    return *this;
}

std::vector<std::unique_ptr<IAdsImplementation>> AdsNetworksFactory::CreateNetworks(DiContainer& diContainer) {
    std::vector<std::unique_ptr<IAdsImplementation>> networks;
    for (const Entry& entry : _entries) {
        auto implementation = entry.creator(diContainer);
        // A failed adapter is logged and skipped, so the result holds no nulls but may be shorter
        // than the id list.
        if (implementation == nullptr) {
            Log::Error("AdsNetworksFactory: the " + entry.implId + " adapter made no source");
            continue;
        }
        networks.push_back(std::move(implementation));
    }
    return networks;
}

std::vector<std::string> AdsNetworksFactory::ImplIds() const {
    std::vector<std::string> ids;
    for (const Entry& entry : _entries) {
        ids.push_back(entry.implId);
    }
    return ids;
}

AdsNetworksFactory& AdsNetworksFactory::SetWebPortal(Creator creator) {
    _webPortal = std::move(creator);
    return *this;
}

std::unique_ptr<IAdsImplementation> AdsNetworksFactory::CreateWebPortal(DiContainer& diContainer) {
    // Calling an empty std::function would throw, so an unset creator yields null.
    return _webPortal ? _webPortal(diContainer) : nullptr;
}
