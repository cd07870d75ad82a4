#include "platform/http/HttpTransfer.h"

#include <algorithm>
#include <limits>

#include "platform/http/HttpUrl.h"

namespace glyphora {
namespace {

long Milliseconds(std::chrono::milliseconds duration) {
    // Zero would mean "no time-out" to curl.
    return static_cast<long>(
        std::clamp<std::chrono::milliseconds::rep>(duration.count(), 1, std::numeric_limits<long>::max()));
}

curl_off_t SizeLimit(std::size_t bytes) {
    // Zero would mean "no limit" to curl; the write callback still refuses every byte then.
    const auto largest = static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max());
    return static_cast<curl_off_t>(std::clamp<std::size_t>(bytes, 1, largest));
}

}  // namespace

void EnsureCurlInitialized() {
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)result;  // a failed init shows up as a failed handle, which every transfer reports
}

HttpTransfer::HttpTransfer(const HttpRequest& request, const std::string& userAgent)
    : url(request.url), maxBodyBytes(request.limits.maxBodyBytes) {
    EnsureCurlInitialized();
    handle.reset(curl_easy_init());
    CURL* easy = handle.get();
    if (easy == nullptr) {
        setupResult = CURLE_FAILED_INIT;
        return;
    }
    // A downgrade from https to http would hand the rest of the exchange to anyone on the way.
    const char* redirectProtocols = IsHttpsUrl(url) ? "https" : "http,https";
    const HttpLimits& limits = request.limits;
    const CURLcode results[] = {
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer),
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str()),
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L),
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"),
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, redirectProtocols),
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, limits.maxRedirects > 0 ? 1L : 0L),
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(limits.maxRedirects, 0))),
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(limits.connectTimeout)),
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(limits.totalTimeout)),
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, SizeLimit(limits.maxBodyBytes)),
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L),
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L),
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L),
        curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent.c_str()),
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, ""),
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::Write),
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this),
    };
    const auto failed = std::find_if(std::begin(results), std::end(results),
                                     [](CURLcode result) { return result != CURLE_OK; });
    if (failed != std::end(results)) {
        setupResult = *failed;
    }
}

size_t HttpTransfer::Write(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    const size_t bytes = size * count;
    if (bytes > transfer.maxBodyBytes - std::min(transfer.maxBodyBytes, transfer.body.size())) {
        transfer.tooLarge = true;
        return 0;  // anything but `bytes` aborts the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

HttpResponse HttpTransfer::Finish(CURLcode code) {
    HttpResponse response;
    if (handle != nullptr) {
        curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &response.status);
    }
    if (code == CURLE_OK) {
        response.body = std::move(body);
        return response;
    }
    if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = HttpError::TooLarge;
        response.errorText = "the body is longer than " + std::to_string(maxBodyBytes) + " bytes";
        return response;
    }
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            response.error = HttpError::Timeout;
            break;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            response.error = HttpError::InvalidUrl;
            break;
        default:
            response.error = HttpError::Network;
            break;
    }
    response.errorText = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
    return response;
}

}  // namespace glyphora
