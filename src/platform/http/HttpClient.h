#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/http/HttpTypes.h"

namespace glyphora {

class HttpWorker;

/// The game's one HTTP client: GETs of http:// and https:// addresses over libcurl, with the limits of
/// each request (time-outs, body size, redirects), TLS peer and host verification always on, and
/// redirects only to http or https (only to https from an https address). Other schemes, file://
/// included, are refused without any transfer.
///
/// Threads: Get and Poll belong to one thread (the main thread). Transfers run on one worker thread,
/// started by the first Get, which drives up to `maxConcurrentRequests` of them at once and queues the
/// rest in order. Finished responses wait in a hand-back queue until Poll, called once a frame, runs
/// their completions on the calling thread. GetBlocking runs on the caller's thread, for tools.
///
/// Destruction aborts the transfers in flight at once, joins the worker and drops every completion
/// that has not run; so whatever a completion refers to must outlive the client or check that it
/// still lives.
class HttpClient {
public:
    struct Settings {
        std::string userAgent = "Glyphora";
        std::size_t maxConcurrentRequests = 4;
    };
    /// Receives the response on the thread that called Poll. Must not throw.
    using Completion = std::function<void(HttpResponse response)>;

    HttpClient();
    explicit HttpClient(Settings settings);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a GET of `request`; `completion` runs from a later Poll, exactly once unless the client
    /// is destroyed first. An address that is not http:// or https:// completes with InvalidUrl.
    void Get(HttpRequest request, Completion completion);

    /// Runs the completions of the requests finished since the last Poll, in the order they finished;
    /// returns how many ran. Completions may call Get; those complete in a later Poll.
    std::size_t Poll();

    /// Performs `request` on the calling thread and returns when it ends (any thread).
    HttpResponse GetBlocking(const HttpRequest& request) const;

private:
    using RequestId = std::uint64_t;

    Settings settings;
    RequestId nextId = 1;
    std::unordered_map<RequestId, Completion> completions;
    /// Requests refused before any transfer, answered at the next Poll like the others.
    std::vector<std::pair<RequestId, HttpResponse>> refused;
    std::unique_ptr<HttpWorker> worker;
};

}  // namespace glyphora
