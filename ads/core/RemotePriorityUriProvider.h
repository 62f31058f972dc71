#pragma once
#include <map>
#include <string>
#include <string_view>

#include "ads/core/GameTypeId.h"
#include "app/core/StoreId.h"

// Name and address of the remote priority file: game-type alias, "_ads", store alias, ".json".
class RemotePriorityUriProvider final {
public:
    // The maker's server; a run may point elsewhere through RemotePrioritySettings.
    static constexpr std::string_view ServerUri = "https://static.tavira-games.example/ads/";

    static std::string GetFileNameWithoutXtFor(StoreId storeId);
    static std::string GetFileNameFor(StoreId storeId);
    static std::string GetLinkFor(StoreId storeId);
    // `serverUri` is a base address; a missing final "/" is supplied.
    static std::string GetLinkFor(std::string_view serverUri, StoreId storeId);
    static std::string GetLink() { return GetLinkFor(StoreId::STORE_GOOGLEPLAY); }

private:
    static const std::map<StoreId, std::string>& _storeIdAliases();
    static const std::map<GameTypeId, std::string>& _gameTypeIdAliases();
};
