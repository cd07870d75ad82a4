#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

#include "platform/http/HttpTypes.h"

namespace glyphora {

/// Initialises libcurl once per process; every user of curl calls it before its first handle.
void EnsureCurlInitialized();

/// One GET configured on a curl easy handle: http and https only (redirects too, and only to https
/// from an https address), peer and host verification on, the request's time-outs and body limit, no
/// signals (it runs on worker threads). Not movable: curl holds its address for the write callback.
/// Used by one thread at a time.
class HttpTransfer {
public:
    /// `request.url` must have passed IsHttpUrl.
    HttpTransfer(const HttpRequest& request, const std::string& userAgent);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    /// The configured handle; valid while this transfer lives, and only when SetupResult() is CURLE_OK.
    CURL* Handle() const { return handle.get(); }
    /// CURLE_OK when every option took; otherwise the transfer must not run and Finish(SetupResult())
    /// gives its failure.
    CURLcode SetupResult() const { return setupResult; }

    /// The response for a transfer that ended with `code`; takes the body, so call it once.
    HttpResponse Finish(CURLcode code);

private:
    struct HandleDeleter {
        void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
    };

    static size_t Write(char* data, size_t size, size_t count, void* self);

    std::unique_ptr<CURL, HandleDeleter> handle;
    CURLcode setupResult = CURLE_OK;
    std::string url;
    std::string body;
    std::size_t maxBodyBytes;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

}  // namespace glyphora
