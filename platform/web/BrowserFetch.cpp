// The browser build's WebRequest and WebRequestService: the browser's fetch, with the bounds of the
// desktop's (size, connection and total time, a stalled transfer), answered on the main thread
// between frames. The browser verifies certificates and follows redirects itself (at most 20).
#include <emscripten.h>

#include <cstddef>
#include <string>

#include "platform/engine/services/WebRequest.h"
#include "platform/engine/services/WebRequestService.h"

// Starts the transfer; every end reports once through _dressup_fetch_done unless it was aborted.
// Results follow WebRequestResult: 1 success, 2 connection, 3 protocol, 4 data processing.
// clang-format off
EM_JS(int, dressup_fetch_start,
      (const char* url, double maxBytes, double connectMs, double totalMs, double lowSpeedBytes, double lowSpeedSeconds,
       void* request),
      {
          const fetches = Module.dressupFetches || (Module.dressupFetches = new Map());
          Module.dressupNextFetch = (Module.dressupNextFetch || 0) + 1;
          const id = Module.dressupNextFetch;
          const controller = new AbortController();
          const entry = {controller : controller, body : new Uint8Array(0), error : "", timers : []};
          fetches.set(id, entry);
          let failure = null;
          const stop = (result, error) => {
              failure = {result : result, error : error};
              controller.abort();
          };
          const finish = (result, status, error) => {
              entry.timers.forEach(timer => clearTimeout(timer));
              if (!fetches.has(id)) {
                  // The id is missing once dressup_fetch_abort has removed it. The request object
                  // may be destroyed by then, so its pointer must not be passed back.
                  return;
              }
              entry.error = error;
              Module["_dressup_fetch_done"](request, id, result, status, entry.body.length, lengthBytesUTF8(error));
          };
          entry.timers.push(setTimeout(() => stop(2, "the transfer took longer than " + totalMs + " ms"), totalMs));
          const connectTimer = setTimeout(() => stop(2, "no answer within " + connectMs + " ms"), connectMs);
          entry.timers.push(connectTimer);
          (async () => {
              let response = null;
              try {
                  // The address is read before the first await gives up control, so the C string
                  // is needed only during the starting call.
                  response = await fetch(UTF8ToString(url), {
                      method : "GET",
                      redirect : "follow",
                      credentials : "omit",
                      cache : "no-store",
                      signal : controller.signal
                  });
              } catch (error) {
                  // An abort made by stop also lands here. Its recorded reason wins over the
                  // browser's general abort message; without one, this is a connection error with
                  // status 0.
                  finish(failure ? failure.result : 2, 0, failure ? failure.error : String(error.message || error));
                  return;
              }
              clearTimeout(connectTimer);
              const status = response.status;
              const declared = Number(response.headers.get("Content-Length"));
              if (declared > maxBytes) {
                  // Ends the download early when the declared length is already too large. A
                  // missing header converts to 0 and passes, so the read loop counts the bytes as
                  // well.
                  controller.abort();
                  finish(4, status, "the answer is larger than " + maxBytes + " bytes");
                  return;
              }
              const chunks = [];
              let received = 0;
              let windowStart = received;
              const stalled = setInterval(() => {
                  if (received - windowStart < lowSpeedBytes * lowSpeedSeconds) {
                      // Checked once per window, counting only bytes received since the last
                      // check. With 100 bytes a second and 10 seconds, a window that brings fewer
                      // than 1000 bytes stops the transfer.
                      stop(2, "slower than " + lowSpeedBytes + " bytes a second for " + lowSpeedSeconds + " seconds");
                  }
                  windowStart = received;
              }, lowSpeedSeconds * 1000);
              entry.timers.push(stalled);
              try {
                  const reader = response.body.getReader();
                  for (;;) {
                      const part = await reader.read();
                      if (part.done) {
                          break;
                      }
                      received += part.value.length;
                      // Counts the bytes delivered, which can exceed Content-Length when the body
                      // was compressed. The chunk that crosses the limit is not kept.
                      if (received > maxBytes) {
                          stop(4, "the answer is larger than " + maxBytes + " bytes");
                          break;
                      }
                      chunks.push(part.value);
                  }
              } catch (error) {
                  // A read broken by stop already has its reason; only an error from the transfer
                  // itself is recorded here.
                  if (!failure) {
                      failure = {result : 2, error : String(error.message || error)};
                  }
              }
              clearInterval(stalled);
              if (failure) {
                  // Headers had arrived, so the real status is reported even though the transfer
                  // failed. The entry's body is still empty at this point.
                  finish(failure.result, status, failure.error);
                  return;
              }
              const body = new Uint8Array(received);
              let offset = 0;
              chunks.forEach(chunk => {
                  body.set(chunk, offset);
                  offset += chunk.length;
              });
              entry.body = body;
              const success = status >= 200 && status < 300;
              finish(success ? 1 : 3, status, success ? "" : "HTTP/" + status);
          })();
          return id;
      });
// clang-format on

// Copies the finished transfer's body and error into the game's memory and forgets the transfer.
// clang-format off
EM_JS(void, dressup_fetch_take, (int id, char* body, char* error, int errorBytes), {
    const entry = Module.dressupFetches.get(id);
    Module.dressupFetches.delete(id);
    HEAPU8.set(entry.body, body);
    stringToUTF8(entry.error, error, errorBytes);
});
// clang-format on

// clang-format off
EM_JS(void, dressup_fetch_abort, (int id), {
    const fetches = Module.dressupFetches;
    const entry = fetches && fetches.get(id);
    if (entry) {
        // With the entry gone, the finish that follows the abort returns without calling into C++.
        fetches.delete(id);
        // The list also holds the stall interval; browsers let clearTimeout cancel intervals too.
        entry.timers.forEach(timer => clearTimeout(timer));
        entry.controller.abort();
    }
});
// clang-format on

struct BrowserFetch {
    // Moves a finished transfer into the request. It runs inside the script's finish call, so the
    // entry still exists when dressup_fetch_take reads it and removes it.
    static void Done(WebRequest& request, int id, int result, int status, int bodyBytes, int errorBytes) {
        // Both strings get their full size first, because the script writes straight into their
        // memory.
        request._text.assign(static_cast<std::size_t>(bodyBytes), '\0');
        // The extra byte is for the terminating zero that stringToUTF8 writes: "HTTP/404" needs 9
        // bytes here and is cut back to 8 below.
        std::string error(static_cast<std::size_t>(errorBytes) + 1, '\0');
        dressup_fetch_take(id, request._text.data(), error.data(), errorBytes + 1);
        error.resize(static_cast<std::size_t>(errorBytes));
        // Tells the destructor that nothing is left to abort.
        request._fetchId = 0;
        request._responseCode = status;
        request._result = static_cast<WebRequestResult>(result);
        request._error = std::move(error);
        // An answer such as a 404 arrives with its body; it is dropped so that Text holds content
        // only after a success.
        if (request._result != WebRequestResult::Success) {
            request._text.clear();
        }
        // Must stay last: the release store publishes the fields written above to a reader that
        // sees the flag through an acquiring load.
        request._done.store(true, std::memory_order_release);
    }
};

// C linkage and the keepalive mark keep this reachable from the script as
// Module["_dressup_fetch_done"].
extern "C" EMSCRIPTEN_KEEPALIVE void dressup_fetch_done(WebRequest* request, int id, int result, int status, int bodyBytes,
                                                        int errorBytes) {
    BrowserFetch::Done(*request, id, result, status, bodyBytes, errorBytes);
}

namespace {

bool IsWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

WebRequest::WebRequest(std::string url, WebRequestSettings settings) : _url(std::move(url)), _settings(settings) {
    // A refused address is finished already in the constructor, and no transfer starts.
    if (!IsWebAddress(_url)) {
        _result = WebRequestResult::ConnectionError;
        _error = "only http and https addresses are fetched";
        _done.store(true, std::memory_order_release);
        return;
    }
    // The script keeps this as a raw pointer, so the object must stay at its address until the
    // transfer ends or is aborted. Completion cannot arrive before the id is stored, since the
    // script reports only after an await.
    _fetchId = dressup_fetch_start(_url.c_str(), static_cast<double>(_settings.maxBodyBytes),
                                   static_cast<double>(_settings.connectTimeoutMs), static_cast<double>(_settings.totalTimeoutMs),
                                   static_cast<double>(_settings.lowSpeedBytesPerSecond),
                                   static_cast<double>(_settings.lowSpeedSeconds), this);
}

// Destroying an unfinished request cancels its transfer, which keeps the script from reporting to
// freed memory.
WebRequest::~WebRequest() {
    if (_fetchId != 0) {
        dressup_fetch_abort(_fetchId);
    }
}

// The getters look at the result fields only once the request is done; until then they return
// neutral values.
WebRequestResult WebRequest::Result() const { return IsDone() ? _result : WebRequestResult::InProgress; }

long WebRequest::ResponseCode() const { return IsDone() ? _responseCode : 0; }

const std::string& WebRequest::Text() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string EMPTY;
    return IsDone() ? _text : EMPTY;
}

const std::string& WebRequest::Error() const {
    static const std::string EMPTY;
    return IsDone() ? _error : EMPTY;
}

WebRequestService::WebRequestService(WebRequestSettings settings) : _settings(settings) {}

// The transfer starts at once, and the caller owns it: dropping the pointer aborts it.
std::unique_ptr<IWebRequest> WebRequestService::Get(const std::string& url) const {
    return std::make_unique<WebRequest>(url, _settings);
}
