/*
 * Performs one GET on a worker thread that the constructor starts, and publishes the outcome
 * through an atomic flag. Run passes the settings and two callbacks to the HTTP module, OnWrite
 * gathers the body, and Classify turns the outcome into a result and an error text. The release
 * store to _done comes after the other writes and the getters check it first with acquire, so
 * callers see neutral values until the fields are final.
 */
#include "platform/engine/services/WebRequest.h"

#include "platform/engine/services/HttpModule.h"

namespace {

bool IsSuccessStatus(long code) { return code >= 200 && code < 300; }

}  // namespace

// _worker is declared after the result fields and both flags, so these are initialised before Run
// can touch them.
WebRequest::WebRequest(std::string url, WebRequestSettings settings)
    : _url(std::move(url)), _settings(settings), _worker([this]() { Run(); }) {}

WebRequest::~WebRequest() {
    // The flag must be set before the join, or the join would wait for the transfer to end by
    // itself. Relaxed order is enough because the flag publishes no other data.
    _abort.store(true, std::memory_order_relaxed);
    if (_worker.joinable()) {
        _worker.join();
    }
}

WebRequestResult WebRequest::Result() const { return IsDone() ? _result : WebRequestResult::InProgress; }

long WebRequest::ResponseCode() const { return IsDone() ? _responseCode : 0; }

const std::string& WebRequest::Text() const {
    // Static because the getter returns a reference, which must outlive the call.
    static const std::string EMPTY;
    return IsDone() ? _text : EMPTY;
}

const std::string& WebRequest::Error() const {
    static const std::string EMPTY;
    return IsDone() ? _error : EMPTY;
}

std::size_t WebRequest::OnWrite(void* self, const char* data, std::size_t size) {
    static_cast<WebRequest*>(self)->_text.append(data, size);
    return size;
}

int WebRequest::OnAborted(void* self) { return static_cast<WebRequest*>(self)->_abort.load(std::memory_order_relaxed) ? 1 : 0; }

void WebRequest::Run() {
    const DressUpHttpApi* http = HttpModule::Get();
    if (http == nullptr) {
        _result = WebRequestResult::ConnectionError;
        _error = "web requests are unavailable: " + HttpModule::Failure();
        // This path never reaches Classify, so it has to publish its own result.
        _done.store(true, std::memory_order_release);
        return;
    }
    DressUpHttpRequest request{};
    request.url = _url.c_str();
    request.maxRedirects = _settings.maxRedirects;
    request.connectTimeoutMs = _settings.connectTimeoutMs;
    request.totalTimeoutMs = _settings.totalTimeoutMs;
    request.lowSpeedBytesPerSecond = _settings.lowSpeedBytesPerSecond;
    request.lowSpeedSeconds = _settings.lowSpeedSeconds;
    request.maxBodyBytes = _settings.maxBodyBytes;
    request.context = this;
    request.write = &WebRequest::OnWrite;
    request.aborted = &WebRequest::OnAborted;
    DressUpHttpAnswer answer{};
    http->perform(&request, &answer);
    _responseCode = answer.responseCode;
    Classify(answer.outcome, answer.error);
}

void WebRequest::Classify(int outcome, const char* detail) {
    if (outcome == DRESSUP_HTTP_DONE && IsSuccessStatus(_responseCode)) {
        _result = WebRequestResult::Success;
    } else if (outcome == DRESSUP_HTTP_DONE) {
        _result = WebRequestResult::ProtocolError;
        // A status of 404 gives "HTTP/404"; the body stays readable through Text().
        _error = "HTTP/" + std::to_string(_responseCode);
    } else if (outcome == DRESSUP_HTTP_TOO_LARGE) {
        _result = WebRequestResult::DataProcessingError;
        _error = "the answer is larger than " + std::to_string(_settings.maxBodyBytes) + " bytes";
        // Drops whatever part of the body OnWrite has gathered, so a cut-off answer is not taken
        // for a whole one.
        _text.clear();
    } else if (outcome == DRESSUP_HTTP_TOO_MANY_REDIRECTS) {
        // The last answer was itself a redirect status, so this is the server's doing.
        _result = WebRequestResult::ProtocolError;
        _error = detail;
    } else {
        _result = WebRequestResult::ConnectionError;
        _error = detail;
    }
    _done.store(true, std::memory_order_release);
}
