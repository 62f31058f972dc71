#pragma once
#include <string>

// The maker's own pages that the store links open; a build for another maker supplies its own.
struct StoreLinksSettings {
    std::string iosMoreGames = "https://apps.apple.com/developer/tavira-games/id0000000001";
    std::string huaweiMoreGames = "https://appgallery.huawei.com/developer/tavira-games";
    std::string distributionMoreGames = "https://gamedistribution.com/games?company=Tavira+Games";
    std::string privacyPolicy = "https://tavira-games.example/privacy-policy";
};
