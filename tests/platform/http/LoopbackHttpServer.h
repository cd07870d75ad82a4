#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace glyphora::testing {

/// What the server answers on one path: `CannedResponse(500, "oops").After(3s)`.
struct CannedResponse {
    explicit CannedResponse(int status = 200, std::string body = {})
        : status(status), body(std::move(body)) {}

    /// The same response with the header line `line` (no line end), such as "Location: /elsewhere".
    CannedResponse WithHeader(std::string line) const {
        CannedResponse copy = *this;
        copy.headers.push_back(std::move(line));
        return copy;
    }
    /// The same response without a length: the body runs until the connection closes.
    CannedResponse WithoutLength() const {
        CannedResponse copy = *this;
        copy.sendContentLength = false;
        return copy;
    }
    /// The same response sent after `wait`; the wait is cut short when the server stops.
    CannedResponse After(std::chrono::milliseconds wait) const {
        CannedResponse copy = *this;
        copy.delay = wait;
        return copy;
    }

    int status;
    std::string body;
    std::vector<std::string> headers;
    bool sendContentLength = true;
    std::chrono::milliseconds delay{0};
};

/// A tiny HTTP/1.1 server for tests: it listens on 127.0.0.1 only, on a port the system picks, answers
/// every GET with the response routed to its path, query aside (404 for others), one thread per connection,
/// and closes each connection after one response. It stops when destroyed, and on its own after LIFETIME, so
/// a test that forgets it cannot leave it running.
class LoopbackHttpServer {
public:
    static constexpr std::chrono::seconds LIFETIME{60};

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void Route(const std::string& path, CannedResponse response);
    /// "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(std::string_view path) const;
    /// How many requests for `path` arrived so far (whatever was answered).
    int RequestCount(const std::string& path) const;

private:
    void Listen();
    void Answer(int connection);
    /// Waits `delay`; false when the server stopped meanwhile.
    bool Wait(std::chrono::milliseconds delay);

    int listener = -1;
    int port = 0;
    std::chrono::steady_clock::time_point deadline;
    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::map<std::string, CannedResponse> routes;
    std::map<std::string, int> requestCounts;
    std::vector<std::thread> connections;
    std::thread listening;  // last: starts once everything above exists
};

}  // namespace glyphora::testing
