#pragma once
#include <atomic>
#include <string>
#include <thread>

#include "platform/engine/services/IWebRequest.h"
#include "platform/engine/services/WebRequestSettings.h"

// One plain GET on its own worker thread, through the web-request module (in a browser build, the
// browser's fetch, answered on the main thread between frames). Destroying an unfinished request
// aborts the transfer and joins the worker, so the worker never outlives what it writes to.
class WebRequest final : public IWebRequest {
public:
    WebRequest(std::string url, WebRequestSettings settings);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest() override;

    const std::string& Url() const override { return _url; }
    bool IsDone() const override { return _done.load(std::memory_order_acquire); }
    WebRequestResult Result() const override;
    long ResponseCode() const override;
    const std::string& Text() const override;
    const std::string& Error() const override;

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
