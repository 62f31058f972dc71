/*
 * Builds the priority file's name from the configured game type and a store, and appends it to a
 * server address. The overloads build on each other, so a name change in GetFileNameWithoutXtFor
 * reaches the link, the saved copy and the built-in copy together.
 */
#include "ads/core/RemotePriorityUriProvider.h"

#include "ads/core/AdServiceConfig.h"

const std::map<StoreId, std::string>& RemotePriorityUriProvider::_storeIdAliases() {
    static const std::map<StoreId, std::string> aliases = {
        {StoreId::STORE_GOOGLEPLAY, ""},
        {StoreId::STORE_HUAWEI, "_huawei"},
        {StoreId::STORE_APPSTORE, "_ios"},
    };
    return aliases;
}

const std::map<GameTypeId, std::string>& RemotePriorityUriProvider::_gameTypeIdAliases() {
    static const std::map<GameTypeId, std::string> aliases = {
        {GameTypeId::DressUp, "dressup"},
        {GameTypeId::Quest, "other"},
    };
    return aliases;
}

// DressUp with STORE_HUAWEI gives "dressup_ads_huawei". A game or store without an alias adds
// nothing, so an unlisted store gets the same name as Google Play.
std::string RemotePriorityUriProvider::GetFileNameWithoutXtFor(StoreId storeId) {
    const auto& games = _gameTypeIdAliases();
    const auto& stores = _storeIdAliases();
    auto game = games.find(AdServiceConfig::GameType);
    auto store = stores.find(storeId);
    return (game == games.end() ? std::string() : game->second) + "_ads" +
           (store == stores.end() ? std::string() : store->second);
}

std::string RemotePriorityUriProvider::GetFileNameFor(StoreId storeId) { return GetFileNameWithoutXtFor(storeId) + ".json"; }

std::string RemotePriorityUriProvider::GetLinkFor(StoreId storeId) { return GetLinkFor(ServerUri, storeId); }

std::string RemotePriorityUriProvider::GetLinkFor(std::string_view serverUri, StoreId storeId) {
    std::string link(serverUri);
    // "base/ads" becomes "base/ads/dressup_ads.json"; an empty base gets no slash and yields the
    // bare file name.
    if (!link.empty() && link.back() != '/') {
        link += '/';
    }
    return link + GetFileNameFor(storeId);
}
