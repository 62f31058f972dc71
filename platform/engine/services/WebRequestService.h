#pragma once
#include <memory>
#include <string>

#include "platform/engine/services/WebRequest.h"
#include "platform/engine/services/WebRequestSettings.h"

// Starts web requests. Only http and https addresses are fetched, certificates are verified, and
// time, redirects and body size are bounded by the settings.
class WebRequestService final {
public:
    WebRequestService() : WebRequestService(WebRequestSettings{}) {}
    explicit WebRequestService(WebRequestSettings settings);

    const WebRequestSettings& Settings() const { return _settings; }
    // The request is already running when this returns.
    std::unique_ptr<WebRequest> Get(const std::string& url) const;

private:
    WebRequestSettings _settings;
};
