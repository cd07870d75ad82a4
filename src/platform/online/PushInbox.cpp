/*
 * Stores push messages as JSON rows in SQLite, beside the installation token and the subscribed
 * topics. Deliver checks a message, serializes it and inserts it; TakeWaiting reads the rows back
 * in order and empties the table. Operations that read before they write hold one immediate
 * transaction throughout, so a second process using the same file cannot slip in between. Leaving
 * such a method early, by return or exception, rolls its transaction back.
 */
#include "platform/online/PushInbox.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/online/OnlineText.h"

namespace glyphora {
namespace {

// The CHECK on id allows a single installation row, hence one token. AUTOINCREMENT never reuses an
// id, even after the inbox is emptied, so ordering by id is ordering by delivery.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS installation (id INTEGER PRIMARY KEY CHECK (id = 1), token TEXT NOT NULL) "
    "STRICT;"
    "CREATE TABLE IF NOT EXISTS topics (name TEXT PRIMARY KEY NOT NULL) STRICT, WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS inbox (id INTEGER PRIMARY KEY AUTOINCREMENT, message TEXT NOT NULL) STRICT;";
constexpr std::size_t TOKEN_BYTES = 32;

nlohmann::json ToJson(const PushMessage& message) {
    nlohmann::json json = {{"data", message.data}};
    // The key is left out when there is no notification, and FromJson reads its absence the same
    // way.
    if (message.notification) {
        json["notification"] = {{"title", message.notification->title}, {"body", message.notification->body}};
    }
    return json;
}

// The inbox holds only what Deliver wrote; a row that does not read back is skipped.
std::optional<PushMessage> FromJson(const std::string& text) {
    // With exceptions turned off, text that does not parse gives a discarded value, which is not
    // an object and so fails the next check.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("data") || !json["data"].is_object()) {
        return std::nullopt;
    }
    PushMessage message;
    for (const auto& [key, value] : json["data"].items()) {
        if (!value.is_string()) {
            return std::nullopt;
        }
        message.data[key] = value.get<std::string>();
    }
    if (json.contains("notification")) {
        const nlohmann::json& part = json["notification"];
        // A missing title or body falls back to a null value, which is not a string, so absence
        // and a wrong type are refused together. The object test must come first, as value()
        // throws on other types.
        if (!part.is_object() || !part.value("title", nlohmann::json()).is_string() ||
            !part.value("body", nlohmann::json()).is_string()) {
            return std::nullopt;
        }
        message.notification =
            PushNotification{part["title"].get<std::string>(), part["body"].get<std::string>()};
    }
    return message;
}

bool TextsAreUtf8(const PushMessage& message) {
    const bool dataOk = std::all_of(message.data.begin(), message.data.end(), [](const auto& entry) {
        return IsValidUtf8(entry.first) && IsValidUtf8(entry.second);
    });
    return dataOk && (!message.notification ||
                      (IsValidUtf8(message.notification->title) && IsValidUtf8(message.notification->body)));
}

}  // namespace

PushInbox::PushInbox(const std::filesystem::path& dataDir)
    : connection(OpenOwnerOnlyDatabase(dataDir / FILE_NAME, SCHEMA)) {}

PushInbox PushInbox::InMemory() {
    return PushInbox(OpenMemoryDatabase(SCHEMA));
}

bool PushInbox::Deliver(const PushMessage& message, std::string& error) {
    // Must come before dump(), which throws on text that is not valid UTF-8.
    if (!TextsAreUtf8(message)) {
        error = "the message holds text that is not UTF-8";
        return false;
    }
    if (message.data.contains("")) {
        error = "a data entry has an empty key";
        return false;
    }
    const std::string text = ToJson(message).dump();
    // Measures the serialized form, with keys, quotes and escapes: one entry a = b is stored as
    // {"data":{"a":"b"}}, 18 bytes. Exactly MAX_MESSAGE_BYTES is still accepted.
    if (text.size() > MAX_MESSAGE_BYTES) {
        error = "the message is longer than " + std::to_string(MAX_MESSAGE_BYTES) + " bytes";
        return false;
    }
    // Opened before the count, so two processes cannot both see 99 waiting messages and both
    // insert. With 100 waiting, the message is refused.
    SqliteTransaction transaction(connection.get());
    const SqliteStatement count = PrepareSql(connection.get(), "SELECT count(*) FROM inbox");
    StepRow(count.get());
    if (static_cast<std::size_t>(ColumnInteger(count.get(), 0)) >= MAX_WAITING_MESSAGES) {
        error = "the inbox is full: the game has not taken its messages";
        return false;
    }
    const SqliteStatement insert = PrepareSql(connection.get(), "INSERT INTO inbox (message) VALUES (?1)");
    BindText(insert.get(), 1, text);
    StepRow(insert.get());
    transaction.Commit();
    return true;
}

std::vector<PushMessage> PushInbox::TakeWaiting() {
    SqliteTransaction transaction(connection.get());
    const SqliteStatement select = PrepareSql(connection.get(), "SELECT message FROM inbox ORDER BY id");
    std::vector<PushMessage> messages;
    while (StepRow(select.get())) {
        // A row that does not read back is left out of the result but still deleted below, so it
        // is not met again at each call.
        if (std::optional<PushMessage> message = FromJson(ColumnText(select.get(), 0))) {
            messages.push_back(std::move(*message));
        }
    }
    // Deleting without a condition removes just the rows read above, since the transaction keeps
    // other writers out. If the delete or commit throws, the rollback leaves the messages waiting.
    ExecuteSql(connection.get(), "DELETE FROM inbox");
    transaction.Commit();
    return messages;
}

std::string PushInbox::InstallationToken() {
    // Two processes asking for the first token are put in sequence: the second waits for the lock,
    // then finds the row and returns the same token.
    SqliteTransaction transaction(connection.get());
    const SqliteStatement select =
        PrepareSql(connection.get(), "SELECT token FROM installation WHERE id = 1");
    if (StepRow(select.get())) {
        // Nothing was written on this path, so the rollback changes nothing.
        return ColumnText(select.get(), 0);
    }
    const std::string token = RandomHex(TOKEN_BYTES);
    const SqliteStatement insert =
        PrepareSql(connection.get(), "INSERT INTO installation (id, token) VALUES (1, ?1)");
    BindText(insert.get(), 1, token);
    StepRow(insert.get());
    transaction.Commit();
    return token;
}

bool PushInbox::AddTopic(std::string_view topic) {
    if (!IsValidTopic(topic)) {
        return false;
    }
    // A single statement is its own transaction. A topic already recorded is ignored by the insert
    // and still reported as true.
    const SqliteStatement insert =
        PrepareSql(connection.get(), "INSERT OR IGNORE INTO topics (name) VALUES (?1)");
    BindText(insert.get(), 1, topic);
    StepRow(insert.get());
    return true;
}

bool PushInbox::IsValidTopic(std::string_view topic) {
    return !topic.empty() && topic.size() <= MAX_TOPIC_BYTES &&
           std::all_of(topic.begin(), topic.end(), [](char c) {
               // Explicit ranges do not depend on the locale and admit only ASCII, so an accepted
               // topic is also valid UTF-8 and its byte count equals its character count.
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.' || c == '~' || c == '%';
           });
}

}  // namespace glyphora
