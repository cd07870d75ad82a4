/*
 * Serves canned answers over real loopback sockets, so client code can be run against actual
 * connections. The constructor opens the port and starts the thread that accepts connections; each
 * accepted connection gets its own thread, which reads one request head, counts it, looks up the
 * route, waits out its delay and sends the reply. The test thread and the connection threads share
 * the routes, the counts and the stop flag under one mutex. Destruction raises that flag, which
 * ends the accept loop and cuts pending delays short, then joins the threads.
 */
#include "platform/http/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace glyphora::testing {
namespace {

// Checked before each read, so a request can overrun it by less than one buffer: 16383 bytes held
// plus 2048 read gives at most 18431.
constexpr size_t MAX_REQUEST_BYTES = 16 * 1024;

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// The path of "GET <path>[?query] HTTP/1.1"; empty when the request line is not that.
std::string RequestPath(const std::string& request) {
    // Without a line end, find gives npos and the whole request is taken. "GET /a?b=1 HTTP/1.1"
    // yields "/a".
    std::istringstream line(request.substr(0, request.find("\r\n")));
    std::string method, path, version;
    line >> method >> path >> version;
    return method == "GET" && version.starts_with("HTTP/1.") ? path.substr(0, path.find('?')) : std::string();
}

void SendAll(int connection, std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return; otherwise SIGPIPE would end the test process.
        const ssize_t sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return;  // the client went away (it may abort a long body on purpose)
        }
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() : deadline(std::chrono::steady_clock::now() + LIFETIME) {
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    // Binding to port 0 lets the system choose, so getsockname must read the chosen port back
    // before Url can name it.
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listener, 16) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::abort();  // a test machine without loopback cannot run these tests at all
    }
    port = ntohs(address.sin_port);
    listening = std::thread([this] { Listen(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    stopped.notify_all();
    // The accept thread appends to the connection list, so it must end before the list is walked.
    listening.join();
    for (std::thread& connection : connections) {
        connection.join();
    }
    close(listener);
}

void LoopbackHttpServer::Route(const std::string& path, CannedResponse response) {
    std::lock_guard lock(mutex);
    routes[path] = std::move(response);
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

int LoopbackHttpServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(mutex);
    const auto found = requestCounts.find(path);
    return found == requestCounts.end() ? 0 : found->second;
}

void LoopbackHttpServer::Listen() {
    while (std::chrono::steady_clock::now() < deadline) {
        {
            std::lock_guard lock(mutex);
            if (stopping) {
                return;
            }
        }
        pollfd waiting{listener, POLLIN, 0};
        // The short timeout brings the loop back to the stop flag and the deadline about every 20
        // ms, where a blocking accept could hang the destructor.
        if (poll(&waiting, 1, 20) <= 0) {
            continue;
        }
        const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            continue;
        }
        std::lock_guard lock(mutex);
        connections.emplace_back([this, connection] {
            Answer(connection);
            close(connection);
        });
    }
}

bool LoopbackHttpServer::Wait(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex);
    // The predicate is checked even for a zero delay, so once the server is stopping no reply is
    // sent.
    return !stopped.wait_for(lock, delay, [this] { return stopping; });
}

void LoopbackHttpServer::Answer(int connection) {
    timeval receiveTimeout{2, 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &receiveTimeout, sizeof(receiveTimeout));
    std::string request;
    char buffer[2048];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < MAX_REQUEST_BYTES) {
        const ssize_t received = recv(connection, buffer, sizeof(buffer), 0);
        // A client silent for 2 seconds ends here too, unanswered and uncounted.
        if (received <= 0) {
            return;
        }
        request.append(buffer, static_cast<size_t>(received));
    }
    const std::string path = RequestPath(request);
    CannedResponse response(404, "no such path");
    {
        std::lock_guard lock(mutex);
        // Counted before the delay, so a test can see a request whose reply is still pending.
        // Anything but a GET is counted under the empty path.
        ++requestCounts[path];
        const auto found = routes.find(path);
        if (found != routes.end()) {
            // Copied so the lock can be released: Wait takes the same mutex, and Route may replace
            // the entry meanwhile.
            response = found->second;
        }
    }
    if (!Wait(response.delay)) {
        return;
    }
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) +
                       "\r\nConnection: close\r\nContent-Type: application/json\r\n";
    if (response.sendContentLength) {
        head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    }
    for (const std::string& header : response.headers) {
        head += header + "\r\n";
    }
    SendAll(connection, head + "\r\n");
    SendAll(connection, response.body);
}

}  // namespace glyphora::testing
