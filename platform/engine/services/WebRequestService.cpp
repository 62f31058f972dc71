/*
 * Makes requests that start at once on their own worker, each with a copy of the service's
 * settings.
 */
#include "platform/engine/services/WebRequestService.h"

#include "platform/engine/services/WebRequest.h"

WebRequestService::WebRequestService(WebRequestSettings settings) : _settings(settings) {}

std::unique_ptr<IWebRequest> WebRequestService::Get(const std::string& url) const {
    return std::make_unique<WebRequest>(url, _settings);
}
