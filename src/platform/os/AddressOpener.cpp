/*
 * Checks an address and, if it passes, starts the desktop's opener on it as a separate process.
 * Both Open methods first put the address through CheckAddress and Refuse, which logs the reason
 * for a refusal. The desktop one then fills a SpawnSetup, spawns the program and leaves the
 * waiting to a detached thread; the recording one only stores the address. A SpawnSetup must have
 * been prepared successfully before its two members are passed to the spawn.
 */
#include "platform/os/AddressOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "platform/PlatformLog.h"
#include "platform/http/HttpUrl.h"

// POSIX leaves this declaration to the program. It is handed to the spawn so the opener gets the
// game's own environment, such as its display settings and PATH.
extern char** environ;

namespace glyphora {

namespace {

constexpr std::string_view MAILTO = "mailto:";
/// Printable ASCII that no URI may hold unescaped: quotes, angle brackets, backslash, caret, backtick,
/// braces and the bar.
constexpr std::string_view NOT_IN_URI = "\"<>\\^`{|}";

// Only the text is lowered, so the prefix must be given in lower case. For "MailTo:x" the 'M'
// becomes 'm' and matches; bytes outside A to Z are compared as they are.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) {
            return false;
        }
    }
    return true;
}

std::string_view VerdictText(AddressVerdict verdict) {
    switch (verdict) {
        case AddressVerdict::Openable:
            return "openable";
        case AddressVerdict::Empty:
            return "the address is empty";
        case AddressVerdict::TooLong:
            return "the address is too long";
        case AddressVerdict::ForbiddenCharacter:
            return "the address holds a character that a link never holds unescaped";
        case AddressVerdict::ForbiddenScheme:
            return "only http, https and mailto addresses are opened";
    }
    return "unknown";
}

// Returns true when the address must not be opened, so callers leave on true.
bool Refuse(AddressVerdict verdict) {
    if (verdict == AddressVerdict::Openable) {
        return false;
    }
    PlatformLog::Warning("Address not opened: " + std::string(VerdictText(verdict)));
    return true;
}

/// Spawn attributes and file actions, released however the spawn ends.
class SpawnSetup {
public:
    SpawnSetup() {
        posix_spawnattr_init(&attributes);
        posix_spawn_file_actions_init(&actions);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    // A copy would destroy the same attributes and actions twice.
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    /// The child starts with no blocked signals, default handlers for the ones the game may catch or
    /// ignore, its own process group (a Ctrl+C meant for the game leaves the browser alone), standard input
    /// from /dev/null and none of the game's other descriptors (the store's database, sockets).
    bool Prepare() {
        sigset_t none;
        sigemptyset(&none);
        sigset_t defaults;
        sigemptyset(&defaults);
        // An ignored signal stays ignored across exec, so the defaults have to be asked for
        // explicitly.
        for (const int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGCHLD}) {
            sigaddset(&defaults, signal);
        }
        // Each call returns 0 on success, and the chain stops at the first failure. The mask,
        // default signals and group set below take effect only because their flags are set here.
        // Group 0 means a new group numbered like the child, and closing starts at descriptor 3,
        // which keeps standard output and error.
        return posix_spawnattr_setflags(&attributes,
                                        static_cast<short>(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                                           POSIX_SPAWN_SETPGROUP)) == 0 &&
               posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
               posix_spawnattr_setsigdefault(&attributes, &defaults) == 0 &&
               posix_spawnattr_setpgroup(&attributes, 0) == 0 &&
               posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0 &&
               posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) == 0;
    }

    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
};

}  // namespace

AddressVerdict AddressOpener::CheckAddress(std::string_view address) {
    if (address.empty()) {
        return AddressVerdict::Empty;
    }
    // Checked before the scan, which bounds its work: 4096 bytes pass, 4097 do not.
    if (address.size() > MAX_ADDRESS_LENGTH) {
        return AddressVerdict::TooLong;
    }
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        // Refuses everything up to the space (0x20) and from DEL (0x7F) upwards. The first byte of
        // a UTF-8 "é", 0xC3, is refused as well, so such a letter must arrive as %C3%A9.
        if (byte <= 0x20 || byte >= 0x7F || NOT_IN_URI.find(c) != std::string_view::npos) {
            return AddressVerdict::ForbiddenCharacter;
        }
    }
    // A bare "mailto:" has 7 bytes, no more than the prefix, so it does not count as a mail
    // address.
    const bool mailto = StartsWithIgnoringCase(address, MAILTO) && address.size() > MAILTO.size();
    return mailto || IsHttpUrl(address) ? AddressVerdict::Openable : AddressVerdict::ForbiddenScheme;
}

bool DesktopAddressOpener::Open(std::string_view address) {
    if (Refuse(CheckAddress(address))) {
        return false;
    }
    SpawnSetup setup;
    if (!setup.Prepare()) {
        PlatformLog::Error("Address not opened: the opener could not be prepared");
        return false;
    }
    // The argument vector needs writable, null-terminated text, which a string_view does not
    // promise. Both strings must live until the spawn returns.
    std::string program = PROGRAM;
    std::string argument(address);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // The error is the return value, not errno, hence strerror(error) below.
    const int error = posix_spawnp(&child, PROGRAM, &setup.actions, &setup.attributes, argv, environ);
    if (error != 0) {
        PlatformLog::Warning(std::string("Address not opened: ") + PROGRAM + " did not start (" +
                             std::strerror(error) + ")");
        return false;
    }
    // The opener may wait for the browser it starts; the game must not, and must not leave a zombie.
    try {
        // The child's id is captured by value because the thread outlives this call. The wait is
        // repeated only when a signal interrupted it; any other error ends the thread.
        std::thread([child] {
            int status = 0;
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        PlatformLog::Warning("The address opener's waiter did not start; it stays unreaped until exit");
    }
    // Also reached when the waiter could not start, since the program itself did.
    return true;
}

bool RecordingAddressOpener::Open(std::string_view address) {
    if (Refuse(CheckAddress(address))) {
        // Stored as an owned string, because the caller's view may not outlive the call.
        refused.emplace_back(address);
        return false;
    }
    opened.emplace_back(address);
    return true;
}

}  // namespace glyphora
