#pragma once
#include <cstddef>

// What the program and its web-request module (a shared object opened on first use, so the
// transfer library and everything it brings stay out of start-up) know of each other. Plain C
// types only: the module is built with the program, but keeps no state the program shares.
extern "C" {

// One GET, with its bounds and the caller's callbacks (run on the calling thread).
struct DressUpHttpRequest {
    const char* url;
    long maxRedirects;
    long connectTimeoutMs;
    long totalTimeoutMs;
    long lowSpeedBytesPerSecond;
    long lowSpeedSeconds;
    unsigned long long maxBodyBytes;
    void* context;
    // Takes the next part of the body; answering fewer bytes than given ends the transfer.
    std::size_t (*write)(void* context, const char* data, std::size_t size);
    // Non-zero ends the transfer.
    int (*aborted)(void* context);
};

enum DressUpHttpOutcome {
    DRESSUP_HTTP_DONE = 0,                // an answer came (any status)
    DRESSUP_HTTP_TOO_LARGE = 1,           // the body passed maxBodyBytes
    DRESSUP_HTTP_TOO_MANY_REDIRECTS = 2,  // the last answer was itself a redirect
    DRESSUP_HTTP_FAILED = 3,              // no answer: connection, time, protocol refused, aborted
};

struct DressUpHttpAnswer {
    int outcome;
    long responseCode;  // the last HTTP status seen, 0 when none
    char error[256];    // what went wrong, empty when done
};

struct DressUpHttpApi {
    int version;
    // Once, before the first transfer; non-zero with `error` filled when transfers cannot work.
    int (*initialize)(char* error, std::size_t size);
    void (*perform)(const DressUpHttpRequest* request, DressUpHttpAnswer* answer);
};

// The module's one export.
typedef const DressUpHttpApi* (*DressUpHttpEntry)(void);
}

struct HttpModuleFile final {
    static constexpr const char* FILE_NAME = "dressup-http.so";
    static constexpr const char* ENTRY = "DressUpHttpModule";
    static constexpr int VERSION = 1;
};
