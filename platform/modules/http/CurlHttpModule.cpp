// The web-request module: transfers through libcurl, which with its TLS, name and compression
// libraries is most of what the program would otherwise map before its first frame.
#include <curl/curl.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/engine/services/HttpModuleApi.h"

namespace {

// Lets unique_ptr release the handle on every return path of Perform().
struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

// The user pointer of both callbacks. `tooLarge` tells Perform() why OnWrite() refused data, since
// libcurl reports either refusal as the same write error.
struct Transfer {
    const DressUpHttpRequest* request;
    unsigned long long received = 0;
    bool tooLarge = false;
};

// snprintf cuts the text to fit and terminates it; the "%s" keeps percent signs in the text from
// being read as a format.
void CopyError(char* target, std::size_t size, const char* text) { std::snprintf(target, size, "%s", text); }

// Passes each chunk on while the total stays within the limit. With a limit of 1000 and 900
// received, a chunk of 200 is refused whole, while one of 100 just fits.
std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    std::size_t bytes = size * count;
    // libcurl's own size limit is not applied to answers without a length.
    if (transfer.received + bytes > transfer.request->maxBodyBytes) {
        transfer.tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    transfer.received += bytes;
    // A receiver that takes fewer bytes ends the transfer; `tooLarge` stays false, so the outcome
    // remains FAILED.
    if (transfer.request->write(transfer.request->context, data, bytes) != bytes) {
        return CURL_WRITEFUNC_ERROR;
    }
    return bytes;
}

int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const DressUpHttpRequest& request = *static_cast<Transfer*>(self)->request;
    // A nonzero result makes libcurl abort the transfer, which Perform() leaves as FAILED.
    return request.aborted(request.context) != 0 ? 1 : 0;
}

int Initialize(char* error, std::size_t size) {
    CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) {
        CopyError(error, size, curl_easy_strerror(code));
        return 1;
    }
    return 0;
}

void Perform(const DressUpHttpRequest* request, DressUpHttpAnswer* answer) {
    // Filled in first, so that the early return below also leaves a complete answer.
    answer->outcome = DRESSUP_HTTP_FAILED;
    answer->responseCode = 0;
    answer->error[0] = '\0';
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        CopyError(answer->error, sizeof(answer->error), "curl_easy_init failed");
        return;
    }
    Transfer transfer{request};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, request->url);
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for its timeouts, which is needed when transfers run on
    // several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects have their own protocol list, so a server cannot lead the transfer to another
    // scheme.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, request->maxRedirects);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name; the option above checks its
    // chain.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, request->connectTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, request->totalTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, request->lowSpeedBytesPerSecond);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, request->lowSpeedSeconds);
    // Stops an answer whose declared length is over the limit; OnWrite() counts the bytes of the
    // others.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request->maxBodyBytes));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &OnWrite);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    // libcurl calls OnProgress() only when this is switched off, and aborting depends on that
    // call.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    CURLcode code = curl_easy_perform(handle);
    // Read after failures too; it stays 0 if no response arrived. An HTTP status such as 404 still
    // ends as DONE, with the status here.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &answer->responseCode);
    if (code == CURLE_OK) {
        answer->outcome = DRESSUP_HTTP_DONE;
        return;
    }
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        answer->outcome = DRESSUP_HTTP_TOO_LARGE;
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        answer->outcome = DRESSUP_HTTP_TOO_MANY_REDIRECTS;
    }
    // The buffer holds the more detailed message but can stay empty, in which case the general
    // text for the code is used.
    CopyError(answer->error, sizeof(answer->error), errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code));
}

constexpr DressUpHttpApi API{HttpModuleFile::VERSION, &Initialize, &Perform};

}  // namespace

extern "C" __attribute__((visibility("default"))) const DressUpHttpApi* DressUpHttpModule() { return &API; }
