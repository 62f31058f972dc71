/*
 * Maps each supported store to an action in a table that the constructor fills; having an entry
 * there is what makes a store supported. OpenMoreGames looks up the current target store and runs
 * its action, which opens an address from the settings, does nothing for Yandex, or for Google
 * Play derives the address from the configured account.
 */
#include "storelinks/MoreGamesService.h"

#include <stdexcept>

#include "app/core/IAppConfigProvider.h"
#include "app/core/TargetStore.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/services/UrlOpener.h"
#include "storelinks/AccountLinks.h"

MoreGamesService::MoreGamesService(IExternalCmdsService& externalCmdsService, IAppConfigProvider& appConfigProvider,
                                   UrlOpener& urlOpener, StoreLinksSettings settings)
    : _externalCmdsService(externalCmdsService),
      _appConfigProvider(appConfigProvider),
      _urlOpener(urlOpener),
      _settings(std::move(settings)) {
    _implementations[StoreId::STORE_APPSTORE] = [this] { _urlOpener.OpenURL(_settings.iosMoreGames); };
    _implementations[StoreId::STORE_GOOGLEPLAY] = [this] { OpenGooglePlayAccount(); };
    _implementations[StoreId::STORE_HUAWEI] = [this] { _urlOpener.OpenURL(_settings.huaweiMoreGames); };
    // The portal lists the maker's games itself; the button stays for the page to use.
    _implementations[StoreId::STORE_YANDEX] = [] {};
    _implementations[StoreId::STORE_DISTRIBUTION] = [this] { _urlOpener.OpenURL(_settings.distributionMoreGames); };
}

bool MoreGamesService::IsSupportedMoreGames() const { return _implementations.contains(TargetStore::StoreId()); }

void MoreGamesService::OpenMoreGames() {
    // Uses find because operator[] would add an empty function for an unknown store, which throws
    // when called and makes the store look supported.
    auto action = _implementations.find(TargetStore::StoreId());
    if (action == _implementations.end()) {
        Log::Info("More games are not supported for this store");
        return;
    }
    action->second();
}

void MoreGamesService::OpenGooglePlayAccount() {
    const auto& stores = _appConfigProvider.AppConfig().MobileStoreConfigs;
    // The default iterator only gives both branches one type; the next line tests stores first, so
    // it is never compared.
    auto store = stores ? stores->find(StoreId::STORE_GOOGLEPLAY) : std::map<StoreId, MobileStoreConfig>::const_iterator();
    if (!stores || store == stores->end()) {
        Log::Error("MoreGamesService: the configuration has no STORE_GOOGLEPLAY block to name the account; nothing is opened");
        return;
    }
    try {
        // An account number outside the link table throws, and the catch turns that into a log
        // line.
        _urlOpener.OpenURL(AccountLinks::GetLinkOf(store->second.Account));
    } catch (const std::out_of_range& error) {
        Log::Error(std::string("MoreGamesService: ") + error.what() + "; nothing is opened");
    }
}
