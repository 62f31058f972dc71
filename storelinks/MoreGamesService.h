/*
 * Declares a service that picks its behaviour per store from a table of callbacks.
 */
#pragma once
#include <functional>
#include <map>

#include "app/core/StoreId.h"
#include "storelinks/IMoreGamesService.h"
#include "storelinks/StoreLinksSettings.h"

class IAppConfigProvider;
class IExternalCmdsService;
class UrlOpener;

// The maker's other games per target store.
class MoreGamesService final : public IMoreGamesService {
public:
    MoreGamesService(IExternalCmdsService& externalCmdsService, IAppConfigProvider& appConfigProvider, UrlOpener& urlOpener,
                     StoreLinksSettings settings);

    void OpenMoreGames() override;
    bool IsSupportedMoreGames() const override;

private:
    void OpenGooglePlayAccount();

    // Held by reference, so all three services have to outlive this object.
    IExternalCmdsService& _externalCmdsService;
    IAppConfigProvider& _appConfigProvider;
    UrlOpener& _urlOpener;
    StoreLinksSettings _settings;
    // The callbacks capture this, so those in a copied service would still act on the original.
    std::map<StoreId, std::function<void()>> _implementations;
};
