#pragma once
#include <memory>
#include <string>

#include "platform/engine/services/IWebRequestService.h"
#include "platform/engine/services/WebRequestSettings.h"

// Starts web requests. Only http and https addresses are fetched, certificates are verified, and
// time, redirects and body size are bounded by the settings.
class WebRequestService final : public IWebRequestService {
public:
    WebRequestService() : WebRequestService(WebRequestSettings{}) {}
    explicit WebRequestService(WebRequestSettings settings);

    const WebRequestSettings& Settings() const { return _settings; }
    std::unique_ptr<IWebRequest> Get(const std::string& url) const override;

private:
    WebRequestSettings _settings;
};
