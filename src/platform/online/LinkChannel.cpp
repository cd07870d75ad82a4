/*
 * Passes a deep link from a second launch to the running game over a UNIX domain socket. The
 * sender checks the link, connects and writes it with a closing newline. On the other side Listen
 * claims the socket path and starts a worker that accepts one connection at a time, checks the
 * peer's user and the link again, and appends it to a list. That list is the state shared between
 * threads, guarded by the mutex, and TakeReceived empties it.
 */
#include "platform/online/LinkChannel.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "platform/PlatformLog.h"

namespace glyphora {
namespace {

// The worker looks for a stop request between polls, so an idle listener's destructor waits about
// this long at most.
constexpr int POLL_INTERVAL_MS = 100;
// Bounds a blocking connect or send on the sending side and each recv on the listening side, so a
// stuck peer cannot hold either forever.
constexpr timeval IO_TIMEOUT{1, 0};

// Sole owner of a file descriptor, closed on every way out of a scope. A negative value means
// there is none, and Release gives up ownership by leaving -1 behind.
class Descriptor {
public:
    explicit Descriptor(int value) : value(value) {}
    ~Descriptor() {
        if (value >= 0) {
            ::close(value);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return value; }
    int Release() { return std::exchange(value, -1); }

private:
    int value;
};

// Reads errno, so it must run before another call can overwrite the failure being reported.
std::string SystemError(std::string_view what) {
    return std::string(what) + ": " + std::strerror(errno);
}

std::optional<sockaddr_un> AddressOf(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    // The size must stay below the array's, because the memcpy also copies the terminating null.
    if (text.size() >= sizeof(address.sun_path)) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

// Returns a connected descriptor that the caller must close, or -1. The timeout is set before
// connecting because a full backlog can block connect as well.
int Connect(const sockaddr_un& address) {
    Descriptor connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (connection.Get() < 0) {
        return -1;
    }
    ::setsockopt(connection.Get(), SOL_SOCKET, SO_SNDTIMEO, &IO_TIMEOUT, sizeof(IO_TIMEOUT));
    if (::connect(connection.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        return -1;
    }
    return connection.Release();
}

// The socket's folder must be ours and closed to others, so nobody can swap the socket under us.
bool PrepareFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code ignored;
    // A failure here needs no handling of its own, since the mkdir that follows then fails and
    // reports it.
    std::filesystem::create_directories(folder.parent_path(), ignored);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = SystemError("cannot create the folder");
        return false;
    }
    struct stat status {};
    // lstat does not follow symbolic links, so a link placed at this path fails the directory test
    // even when it points to a proper folder.
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) {
        error = "the socket folder is not a folder of this user";
        return false;
    }
    // A folder that already existed may be more open: 0755 leaves 0055 under this mask and is
    // narrowed to 0700.
    if ((status.st_mode & 0077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
        error = SystemError("cannot restrict the folder");
        return false;
    }
    return true;
}

bool SendAll(int connection, std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, hence the loop. Without MSG_NOSIGNAL, a peer that
        // has closed its end would raise SIGPIPE, which by default ends the process.
        const ssize_t sent = ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// The kernel supplies these credentials, so the peer cannot choose what they say.
bool FromThisUser(int connection) {
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
           credentials.uid == ::geteuid();
}

}  // namespace

std::filesystem::path LinkChannel::SocketPath(const std::filesystem::path& dataDir) {
    return dataDir / "run" / "links.sock";
}

bool LinkChannel::IsAcceptedLink(std::string_view link) {
    // The scheme is 11 bytes, so an accepted link has 12 to 2048: at least one character must
    // follow it.
    if (link.size() <= SCHEME.size() || link.size() > MAX_LINK_BYTES) {
        return false;
    }
    for (std::size_t i = 0; i < link.size(); ++i) {
        const char c = link[i];
        // Refusing control characters also keeps newlines out, which matters because a newline
        // ends the link on the socket. Bytes above ASCII fail one of the two comparisons whether
        // char is signed or not.
        if (c < '!' || c > '~') {
            return false;
        }
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (i < SCHEME.size() && lower != SCHEME[i]) {
            return false;
        }
    }
    return true;
}

bool LinkChannel::TryHandToRunningInstance(const std::filesystem::path& dataDir, std::string_view link) {
    if (!IsAcceptedLink(link)) {
        PlatformLog::Warning("Link channel: the link is not a glyphora:// link and is not handed over");
        return false;
    }
    const std::optional<sockaddr_un> address = AddressOf(SocketPath(dataDir));
    if (!address) {
        return false;
    }
    const Descriptor connection(Connect(*address));
    if (connection.Get() < 0) {
        return false;
    }
    // No reply is read, so the result depends on the sending alone; the listener still applies its
    // own checks.
    return SendAll(connection.Get(), std::string(link) + "\n");
}

std::unique_ptr<LinkListener> LinkListener::Listen(const std::filesystem::path& dataDir) {
    const std::filesystem::path path = LinkChannel::SocketPath(dataDir);
    std::string error;
    const std::optional<sockaddr_un> address = AddressOf(path);
    if (!address) {
        PlatformLog::Warning(
            "Link channel: the data folder's path is too long for a socket; links of a "
            "second launch will not reach this game");
        return nullptr;
    }
    if (!PrepareFolder(path.parent_path(), error)) {
        PlatformLog::Warning("Link channel: " + error);
        return nullptr;
    }
    Descriptor listening(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const auto* raw = reinterpret_cast<const sockaddr*>(&*address);
    int bound = listening.Get() < 0 ? -1 : ::bind(listening.Get(), raw, sizeof(*address));
    // A socket file outlives the process that bound it, so this error alone does not show that a
    // game is running. Only a successful connection does. A live listener sees the probe close
    // without a line and drops it.
    if (bound != 0 && errno == EADDRINUSE) {
        const Descriptor probe(Connect(*address));
        if (probe.Get() >= 0) {
            PlatformLog::Warning("Link channel: another game already listens for this player's links");
            return nullptr;
        }
        ::unlink(path.c_str());  // left by a game that ended
        bound = ::bind(listening.Get(), raw, sizeof(*address));
    }
    // The mode is narrowed before listen, so no connection can be made while the socket file still
    // has its initial permissions.
    if (bound != 0 || ::chmod(path.c_str(), 0600) != 0 || ::listen(listening.Get(), 8) != 0) {
        PlatformLog::Warning("Link channel: " + SystemError("cannot listen"));
        return nullptr;
    }
    // The constructor is private, which rules out make_unique. From here the listener owns the
    // descriptor.
    return std::unique_ptr<LinkListener>(new LinkListener(listening.Release(), path));
}

// The worker may run before this constructor returns, so everything it uses must be initialised
// ahead of it.
LinkListener::LinkListener(int socket, std::filesystem::path path)
    : socket(socket), path(std::move(path)), worker([this](const std::stop_token& stop) { Work(stop); }) {}

// The worker must have ended before the socket is closed, or it could poll a descriptor number
// already reused for something else.
LinkListener::~LinkListener() {
    worker.request_stop();
    worker.join();
    ::close(socket);
    ::unlink(path.c_str());
}

std::vector<std::string> LinkListener::TakeReceived() {
    const std::lock_guard lock(mutex);
    return std::exchange(received, {});
}

void LinkListener::Work(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        pollfd waiting{socket, POLLIN, 0};
        // Covers both a timeout and an error such as an interrupting signal; either way the stop
        // request is checked again.
        if (::poll(&waiting, 1, POLL_INTERVAL_MS) <= 0) {
            continue;
        }
        const Descriptor connection(::accept4(socket, nullptr, nullptr, SOCK_CLOEXEC));
        if (connection.Get() >= 0 && FromThisUser(connection.Get())) {
            Serve(connection.Get());
        }
    }
}

void LinkListener::Serve(int connection) {
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &IO_TIMEOUT, sizeof(IO_TIMEOUT));
    std::string line;
    char buffer[512];
    // A link of exactly 2048 bytes still gets another read for its newline. With 512-byte reads
    // the line never grows beyond 2560 bytes.
    while (line.size() <= LinkChannel::MAX_LINK_BYTES) {
        const ssize_t count = ::recv(connection, buffer, sizeof(buffer), 0);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        line.append(buffer, static_cast<std::size_t>(count));
        if (line.find('\n') != std::string::npos) {
            break;
        }
    }
    const std::size_t end = line.find('\n');
    if (end == std::string::npos) {
        return;  // cut short, too long or timed out: not a whole link
    }
    // Whatever follows the first newline is dropped, so one connection delivers one link at most.
    line.resize(end);
    if (!LinkChannel::IsAcceptedLink(line)) {
        PlatformLog::Warning("Link channel: a handed-over link was refused");
        return;
    }
    // Locked only for the append, so TakeReceived never waits for a slow sender.
    const std::lock_guard lock(mutex);
    received.push_back(std::move(line));
}

}  // namespace glyphora
