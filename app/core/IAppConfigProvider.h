#pragma once
#include "app/core/AppConfig.h"

class IAppConfigProvider {
public:
    virtual ~IAppConfigProvider() = default;
    // The same document for every caller for the whole process; read, never changed.
    virtual const ::AppConfig& AppConfig() const = 0;
};
