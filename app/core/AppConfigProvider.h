#pragma once
#include <string>

#include "app/core/IAppConfigProvider.h"

class Resources;

// Reads the app configuration resource once, when made; a missing or malformed document throws
// LoadError, which stops start-up.
class AppConfigProvider final : public IAppConfigProvider {
public:
    static std::string ResourcePath();

    explicit AppConfigProvider(const Resources& resources);
    const ::AppConfig& AppConfig() const override { return _appConfig; }

private:
    ::AppConfig _appConfig;
};
