#pragma once
#include <map>
#include <string>

#include "ads/core/ServerId.h"

// Addresses of the maker's configuration servers and the headers meant for them. Nothing calls
// these yet; the priority download deliberately sends no headers.
class ServerUriProvider final {
public:
    static const std::map<std::string, std::string>& Headers();
    // Empty for an unknown server.
    static std::string Uri(ServerId serverId);
};
