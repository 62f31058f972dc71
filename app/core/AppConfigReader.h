#pragma once
#include <string>
#include <string_view>

#include "app/core/AppConfig.h"

// Reads app configuration documents (the app's own and the promoted apps'): keys match field
// names exactly first, then ignoring letter case; store keys by member name or number;
// enumerations by number or name; unknown keys ignored; absent keys keep their defaults.
class AppConfigReader final {
public:
    // Throws LoadError naming `source` and, where known, the key.
    static AppConfig Parse(std::string_view text, const std::string& source);
    // The store a key names ("STORE_GOOGLEPLAY", "1"); throws LoadError for anything else.
    static StoreId ParseStoreKey(const std::string& key);
};
