#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace glyphora {

/// The hand-over of deep links between two launches of the game for one player: a UNIX domain socket
/// in the player's data folder ("run/links.sock"; the folder 0700, the socket 0600), one line per link.
/// Only glyphora:// links are sent and taken (IsAcceptedLink).
class LinkChannel {
public:
    static constexpr std::string_view SCHEME = "glyphora://";
    static constexpr std::size_t MAX_LINK_BYTES = 2048;

    static std::filesystem::path SocketPath(const std::filesystem::path& dataDir);

    /// A link the game takes: "glyphora://" (the scheme in any letter case) and then printable ASCII
    /// only (no blanks or control characters; anything else must be percent-encoded), at most
    /// MAX_LINK_BYTES in all.
    static bool IsAcceptedLink(std::string_view link);

    /// For a second launch: sends `link` to the game already running for this data folder. True when
    /// that game's listener took the whole line; false when no game listens there, the link is not
    /// accepted (logged), or the sending failed. Waits at most about a second.
    static bool TryHandToRunningInstance(const std::filesystem::path& dataDir, std::string_view link);
};

/// The running game's end of the channel. A worker thread accepts connections from processes of the
/// same user only, reads one line from each (at most MAX_LINK_BYTES, a second at most) and keeps the
/// accepted links until TakeReceived. Destruction stops the worker and removes the socket.
class LinkListener {
public:
    /// Starts listening at SocketPath(dataDir), creating the folders. Null, logged, when the socket
    /// cannot be made (path too long, folder not ours) or another game already listens there; a socket
    /// left by a game that ended is replaced.
    static std::unique_ptr<LinkListener> Listen(const std::filesystem::path& dataDir);

    ~LinkListener();
    LinkListener(const LinkListener&) = delete;
    LinkListener& operator=(const LinkListener&) = delete;

    /// The links received since the last call, in arrival order. Any thread.
    std::vector<std::string> TakeReceived();

private:
    LinkListener(int socket, std::filesystem::path path);

    void Work(const std::stop_token& stop);
    void Serve(int connection);

    int socket;
    std::filesystem::path path;
    std::mutex mutex;
    std::vector<std::string> received;
    /// Declared last: it stops and joins before the members it uses go.
    std::jthread worker;
};

}  // namespace glyphora
