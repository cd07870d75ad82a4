/*
 * Stores one player account, player names and best daily times in SQLite through prepared
 * statements. OpenFile tries the file, then a fresh file, then memory. Scores refer to players by
 * id alone and reads join the names in, so renaming a player changes the name on old entries too.
 * Entry gets its rank from RankOf, while Top counts ranks as it walks the sorted rows; the two
 * must agree on ties.
 */
#include "platform/games/LeaderboardStore.h"

#include <sqlite3.h>

#include <exception>
#include <utility>

#include "platform/PlatformLog.h"
#include "platform/store/DamagedStoreFile.h"

namespace glyphora {
namespace {

// Run on each open, so every statement has IF NOT EXISTS; a column changed here would not reach
// tables that already exist. CHECK (id = 1) limits account to one row. The primary key of scores
// is the conflict target that Report needs, and scores_by_time matches the filter of RankOf and
// the sort order of Top.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS account (id INTEGER PRIMARY KEY CHECK (id = 1), player TEXT NOT NULL,"
    " accepted INTEGER NOT NULL) STRICT;"
    "CREATE TABLE IF NOT EXISTS players (player TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL)"
    " STRICT, WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, day INTEGER NOT NULL, player TEXT NOT NULL,"
    " millis INTEGER NOT NULL, PRIMARY KEY (board, day, player)) STRICT, WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS scores_by_time ON scores (board, day, millis, player);";

// The unusable file must be out of the way before the second open, or that would meet the same
// file again. An error from the second open is not caught here and makes OpenFile fall back to
// memory.
SqliteConnection OpenOrMoveAside(const std::filesystem::path& file) {
    try {
        return OpenOwnerOnlyDatabase(file, SCHEMA);
    } catch (const SqliteError& first) {
        // With no regular file at the path, such as when a folder has that name, there is nothing
        // to move aside, so the first error goes on to OpenFile.
        if (!std::filesystem::is_regular_file(file)) {
            throw;
        }
        std::string failure;
        if (!MoveDamagedStoreAside(file, failure)) {
            throw SqliteError(std::string(first.what()) + "; " + failure);
        }
        PlatformLog::Warning(std::string("Leaderboards: the file was unusable (") + first.what() +
                             ") and was moved aside");
        return OpenOwnerOnlyDatabase(file, SCHEMA);
    }
}

}  // namespace

std::unique_ptr<LeaderboardStore> LeaderboardStore::OpenFile(const std::filesystem::path& file) {
    try {
        return std::unique_ptr<LeaderboardStore>(new LeaderboardStore(OpenOrMoveAside(file)));
    } catch (const std::exception& error) {
        PlatformLog::Error(
            std::string("Leaderboards: cannot use their file, keeping this session in memory: ") +
            error.what());
        return OpenInMemory();
    }
}

std::unique_ptr<LeaderboardStore> LeaderboardStore::OpenInMemory() {
    return std::unique_ptr<LeaderboardStore>(new LeaderboardStore(OpenMemoryDatabase(SCHEMA)));
}

// Shifting back seven hours makes 07:00 the day border: 1970-01-02 06:59 becomes 23:59 of day 0,
// and 07:00 starts day 1. floor also rounds down before the epoch, so 1970-01-01 06:00 is day -1,
// where a truncating cast would give 0.
int64_t LeaderboardStore::DayOf(std::chrono::system_clock::time_point utc) {
    return std::chrono::floor<std::chrono::days>(utc - DAY_START_UTC).time_since_epoch().count();
}

std::optional<LeaderboardStore::Account> LeaderboardStore::LoadAccount() const {
    const SqliteStatement select =
        PrepareSql(connection.get(),
                   "SELECT a.player, coalesce(p.name, ''), a.accepted FROM account a"
                   " LEFT JOIN players p ON p.player = a.player WHERE a.id = 1");
    if (!StepRow(select.get())) {
        return std::nullopt;
    }
    return Account{ColumnText(select.get(), 0), ColumnText(select.get(), 1),
                   ColumnInteger(select.get(), 2) != 0};
}

void LeaderboardStore::SaveAccount(const Account& account) {
    // The account row and the name row share one transaction, so neither is committed without the
    // other. SetPlayerName opens none of its own.
    SqliteTransaction transaction(connection.get());
    const SqliteStatement upsert =
        PrepareSql(connection.get(),
                   "INSERT INTO account (id, player, accepted) VALUES (1, ?1, ?2)"
                   " ON CONFLICT (id) DO UPDATE SET player = excluded.player, accepted = excluded.accepted");
    BindText(upsert.get(), 1, account.playerId);
    BindInteger(upsert.get(), 2, account.accepted ? 1 : 0);
    StepRow(upsert.get());
    SetPlayerName(account.playerId, account.playerName);
    transaction.Commit();
}

void LeaderboardStore::SetPlayerName(std::string_view playerId, std::string_view name) {
    const SqliteStatement upsert = PrepareSql(connection.get(),
                                              "INSERT INTO players (player, name) VALUES (?1, ?2)"
                                              " ON CONFLICT (player) DO UPDATE SET name = excluded.name");
    BindText(upsert.get(), 1, playerId);
    BindText(upsert.get(), 2, name);
    StepRow(upsert.get());
}

// A first time is inserted. With 5000 stored, 4800 replaces it and returns true; 5000 or 5200 fail
// the WHERE, change no row and return false.
bool LeaderboardStore::Report(std::string_view leaderboardId, int64_t day, std::string_view playerId,
                              int64_t milliseconds) {
    // The update only takes a better time; changes() tells whether this one was kept.
    const SqliteStatement upsert =
        PrepareSql(connection.get(),
                   "INSERT INTO scores (board, day, player, millis) VALUES (?1, ?2, ?3, ?4)"
                   " ON CONFLICT (board, day, player) DO UPDATE SET millis = excluded.millis"
                   " WHERE excluded.millis < scores.millis");
    BindText(upsert.get(), 1, leaderboardId);
    BindInteger(upsert.get(), 2, day);
    BindText(upsert.get(), 3, playerId);
    BindInteger(upsert.get(), 4, milliseconds);
    StepRow(upsert.get());
    return sqlite3_changes(connection.get()) > 0;
}

// With times 900, 1000, 1000 and 1200, both 1000s have one lower time and get rank 2, and 1200
// gets rank 4. count(*) gives a row even for an empty day, so the result is at least 1.
int32_t LeaderboardStore::RankOf(std::string_view leaderboardId, int64_t day, int64_t milliseconds) const {
    const SqliteStatement count = PrepareSql(
        connection.get(), "SELECT count(*) FROM scores WHERE board = ?1 AND day = ?2 AND millis < ?3");
    BindText(count.get(), 1, leaderboardId);
    BindInteger(count.get(), 2, day);
    BindInteger(count.get(), 3, milliseconds);
    StepRow(count.get());
    return static_cast<int32_t>(ColumnInteger(count.get(), 0) + 1);
}

std::optional<LeaderboardScore> LeaderboardStore::Entry(std::string_view leaderboardId, int64_t day,
                                                        std::string_view playerId) const {
    const SqliteStatement select = PrepareSql(
        connection.get(),
        "SELECT s.millis, coalesce(p.name, '') FROM scores s LEFT JOIN players p ON p.player = s.player"
        " WHERE s.board = ?1 AND s.day = ?2 AND s.player = ?3");
    BindText(select.get(), 1, leaderboardId);
    BindInteger(select.get(), 2, day);
    BindText(select.get(), 3, playerId);
    if (!StepRow(select.get())) {
        return std::nullopt;
    }
    const int64_t millis = ColumnInteger(select.get(), 0);
    return LeaderboardScore{std::string(playerId), ColumnText(select.get(), 1), millis,
                            RankOf(leaderboardId, day, millis)};
}

std::vector<LeaderboardScore> LeaderboardStore::Top(std::string_view leaderboardId, int64_t day,
                                                    int32_t count) const {
    const SqliteStatement select = PrepareSql(
        connection.get(),
        "SELECT s.player, coalesce(p.name, ''), s.millis FROM scores s LEFT JOIN players p"
        " ON p.player = s.player WHERE s.board = ?1 AND s.day = ?2 ORDER BY s.millis, s.player LIMIT ?3");
    BindText(select.get(), 1, leaderboardId);
    BindInteger(select.get(), 2, day);
    BindInteger(select.get(), 3, count);
    std::vector<LeaderboardScore> scores;
    while (StepRow(select.get())) {
        LeaderboardScore score{ColumnText(select.get(), 0), ColumnText(select.get(), 1),
                               ColumnInteger(select.get(), 2), 0};
        // Equal times share the rank of the first of them.
        const bool tie = !scores.empty() && scores.back().value == score.value;
        // Uses the size before the push: 900, 1000, 1000 and 1200 get ranks 1, 2, 2 and 4, as in
        // RankOf. This holds only while the rows come sorted by time from the first one.
        score.rank = tie ? scores.back().rank : static_cast<int32_t>(scores.size()) + 1;
        scores.push_back(std::move(score));
    }
    return scores;
}

}  // namespace glyphora
