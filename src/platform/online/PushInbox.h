#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/online/OnlineSqlite.h"

namespace glyphora {

/// The shown part of a push message.
struct PushNotification {
    std::string title;
    std::string body;

    bool operator==(const PushNotification&) const = default;
};

/// A push message as the game takes it: its data entries and, when it has one, its notification part.
struct PushMessage {
    std::map<std::string, std::string> data;
    std::optional<PushNotification> notification;

    bool operator==(const PushMessage&) const = default;
};

/// The local push service's file in the player's data folder (owner-only): the installation's token,
/// the topics it subscribed to and the inbox of messages not yet taken by the game. glyphora-cli puts
/// messages in; the running game (LocalPushService) takes them out. Both may do so at once, from two
/// processes: every change is its own transaction. Throws SqliteError when the file cannot be used.
/// One thread at a time.
class PushInbox {
public:
    static constexpr std::string_view FILE_NAME = "push.sqlite";
    /// A message, as JSON, may be at most this long (the payload limit of mobile push services).
    static constexpr std::size_t MAX_MESSAGE_BYTES = 4096;
    /// Messages the game has not taken yet; a full inbox refuses more.
    static constexpr std::size_t MAX_WAITING_MESSAGES = 100;
    static constexpr std::size_t MAX_TOPIC_BYTES = 900;

    /// Opens (or creates) the inbox of the player whose data folder is `dataDir`.
    explicit PushInbox(const std::filesystem::path& dataDir);
    /// An inbox in memory (tests).
    static PushInbox InMemory();

    /// Puts `message` in the inbox. False, with `error` saying why, for texts that are not UTF-8, an
    /// empty data key, a message over MAX_MESSAGE_BYTES, or a full inbox.
    bool Deliver(const PushMessage& message, std::string& error);
    /// Takes every waiting message out, oldest first.
    std::vector<PushMessage> TakeWaiting();
    /// The installation's token: made (random, 64 hex digits) the first time and kept.
    std::string InstallationToken();
    /// Records a subscription; false for a topic that IsValidTopic refuses.
    bool AddTopic(std::string_view topic);

    /// 1 to MAX_TOPIC_BYTES of ASCII letters, digits and - _ . ~ %.
    static bool IsValidTopic(std::string_view topic);

private:
    explicit PushInbox(SqliteConnection connection) : connection(std::move(connection)) {}

    SqliteConnection connection;
};

}  // namespace glyphora
