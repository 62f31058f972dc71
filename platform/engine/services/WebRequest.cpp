#include "platform/engine/services/WebRequest.h"

#include <curl/curl.h>

#include <memory>

namespace {

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

bool IsSuccessStatus(long code) { return code >= 200 && code < 300; }

}  // namespace

WebRequest::WebRequest(std::string url, WebRequestSettings settings)
    : _url(std::move(url)), _settings(settings), _worker([this]() { Run(); }) {}

WebRequest::~WebRequest() {
    _abort.store(true, std::memory_order_relaxed);
    if (_worker.joinable()) {
        _worker.join();
    }
}

WebRequestResult WebRequest::Result() const { return IsDone() ? _result : WebRequestResult::InProgress; }

long WebRequest::ResponseCode() const { return IsDone() ? _responseCode : 0; }

const std::string& WebRequest::Text() const {
    static const std::string EMPTY;
    return IsDone() ? _text : EMPTY;
}

const std::string& WebRequest::Error() const {
    static const std::string EMPTY;
    return IsDone() ? _error : EMPTY;
}

std::size_t WebRequest::OnWrite(char* data, std::size_t size, std::size_t count, void* self) {
    auto& request = *static_cast<WebRequest*>(self);
    std::size_t bytes = size * count;
    // libcurl's own size limit is not applied to answers without a length.
    if (request._text.size() + bytes > request._settings.maxBodyBytes) {
        request._bodyTooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    request._text.append(data, bytes);
    return bytes;
}

int WebRequest::OnProgress(void* self, long long, long long, long long, long long) {
    return static_cast<WebRequest*>(self)->_abort.load(std::memory_order_relaxed) ? 1 : 0;
}

void WebRequest::Run() {
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        Classify(CURLE_FAILED_INIT, "curl_easy_init failed");
        return;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, _settings.maxRedirects);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, _settings.connectTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, _settings.totalTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, _settings.lowSpeedBytesPerSecond);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, _settings.lowSpeedSeconds);
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_settings.maxBodyBytes));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WebRequest::OnWrite);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &WebRequest::OnProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    CURLcode code = curl_easy_perform(handle);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &_responseCode);
    Classify(code, errorBuffer);
}

void WebRequest::Classify(int curlCode, const char* curlError) {
    auto code = static_cast<CURLcode>(curlCode);
    std::string detail = curlError != nullptr && *curlError != '\0' ? curlError : curl_easy_strerror(code);
    if (code == CURLE_OK && IsSuccessStatus(_responseCode)) {
        _result = WebRequestResult::Success;
    } else if (code == CURLE_OK) {
        _result = WebRequestResult::ProtocolError;
        _error = "HTTP/" + std::to_string(_responseCode);
    } else if (_bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        _result = WebRequestResult::DataProcessingError;
        _error = "the answer is larger than " + std::to_string(_settings.maxBodyBytes) + " bytes";
        _text.clear();
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        // The last answer was itself a redirect status, so this is the server's doing.
        _result = WebRequestResult::ProtocolError;
        _error = detail;
    } else {
        _result = WebRequestResult::ConnectionError;
        _error = detail;
    }
    _done.store(true, std::memory_order_release);
}
