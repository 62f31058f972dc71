#pragma once
#include <atomic>
#include <string>
#include <thread>

#include "platform/engine/services/WebRequestResult.h"
#include "platform/engine/services/WebRequestSettings.h"

// One plain GET on its own worker thread, through the web-request module (in a browser build, the browser's fetch, answered on the
// main thread between frames). The main thread polls IsDone each frame; the other getters are
// meaningful once it answers true. Destroying an unfinished request aborts the transfer and joins
// the worker, so the worker never outlives what it writes to.
class WebRequest final {
public:
    WebRequest(std::string url, WebRequestSettings settings);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    const std::string& Url() const { return _url; }
    bool IsDone() const { return _done.load(std::memory_order_acquire); }
    WebRequestResult Result() const;
    // The last HTTP status seen, 0 when no answer came.
    long ResponseCode() const;
    const std::string& Text() const;
    const std::string& Error() const;

private:
    friend struct BrowserFetch;  // the browser build's transfer

    static std::size_t OnWrite(void* self, const char* data, std::size_t size);
    static int OnAborted(void* self);
    void Run();
    void Classify(int outcome, const char* detail);

    const std::string _url;
    const WebRequestSettings _settings;
    // Written by the worker only, read by others only after _done is seen true.
    WebRequestResult _result = WebRequestResult::InProgress;
    long _responseCode = 0;
    std::string _text;
    std::string _error;
    std::atomic<bool> _done{false};
    std::atomic<bool> _abort{false};
    std::thread _worker;
    int _fetchId = 0;  // the browser's transfer, in a browser build
};
