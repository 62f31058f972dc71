/*
 * Hands out one fixed header map, built on the first call, and a fixed address for each
 * configuration server.
 */
#include "ads/core/ServerUriProvider.h"

const std::map<std::string, std::string>& ServerUriProvider::Headers() {
    static const std::map<std::string, std::string> headers = {
        {"User-Agent",
         "Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/55.0.2883.87 "
         "Safari/537.36"},
    };
    return headers;
}

std::string ServerUriProvider::Uri(ServerId serverId) {
    switch (serverId) {
        case ServerId::Prod: return "https://config.tavira-games.example/config";
        case ServerId::Alpha: return "alpha.tavira-games.example/AppConfigs";
    }
    // Reached only by a value outside the enum, since both enumerators return above.
    return {};
}
