#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace glyphora {

/// Bounds of one request. A transfer that passes any of them fails; none can be switched off.
struct HttpLimits {
    std::chrono::milliseconds connectTimeout{10'000};
    /// The whole request, connection and redirects included.
    std::chrono::milliseconds totalTimeout{30'000};
    /// The body after decoding; a longer one is aborted as soon as it is known to be longer.
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
    /// Redirects followed before the request fails; 0 follows none.
    int maxRedirects = 3;
};

/// A GET of an http:// or https:// address.
struct HttpRequest {
    std::string url;
    HttpLimits limits;
};

enum class HttpError {
    None,
    /// Not an http:// or https:// address, a malformed one, or a redirect to another scheme.
    InvalidUrl,
    Timeout,
    TooLarge,
    /// Anything else on the way: name resolution, connection, TLS (certificate or host name), too many
    /// redirects, a broken transfer.
    Network,
};

/// What a request brought back. A response with an HTTP error status (404, 500 ...) has `error` None:
/// the exchange worked, and the caller judges the status.
struct HttpResponse {
    HttpError error = HttpError::None;
    /// The status of the last response (after redirects); 0 when none arrived.
    long status = 0;
    std::string body;
    /// Why the request failed, for logs; never holds the address's query or credentials.
    std::string errorText;

    /// A complete exchange with a 2xx status.
    bool Succeeded() const { return error == HttpError::None && status >= 200 && status < 300; }
};

}  // namespace glyphora
