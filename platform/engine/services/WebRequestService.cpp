#include "platform/engine/services/WebRequestService.h"

WebRequestService::WebRequestService(WebRequestSettings settings) : _settings(settings) {}

std::unique_ptr<WebRequest> WebRequestService::Get(const std::string& url) const {
    return std::make_unique<WebRequest>(url, _settings);
}
