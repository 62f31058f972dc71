#include "platform/engine/services/WebRequestService.h"

#include <mutex>

#include <curl/curl.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/services/WebRequest.h"

namespace {

// libcurl's global state is process-wide and set up once; it is never torn down, since a
// request of another service may still be running at exit.
void EnsureCurlInitialized() {
    static std::once_flag once;
    std::call_once(once, []() {
        CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK) {
            Log::Error(std::string("WebRequestService: curl_global_init failed: ") + curl_easy_strerror(code));
        }
    });
}

}  // namespace

WebRequestService::WebRequestService(WebRequestSettings settings) : _settings(settings) { EnsureCurlInitialized(); }

std::unique_ptr<IWebRequest> WebRequestService::Get(const std::string& url) const {
    return std::make_unique<WebRequest>(url, _settings);
}
