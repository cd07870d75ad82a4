#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/games/GamesService.h"
#include "platform/online/OnlineSqlite.h"

namespace glyphora {

/// The local games service's storage in one SQLite file: the player account (id, name, whether the
/// player accepted signing in) and the daily leaderboards, one row per leaderboard, day and player
/// holding that player's best time of the day. A leaderboard day is numbered from 1970-01-01 and
/// starts at 07:00 UTC. Ranks count the players of the day with a strictly lower time, plus one, from
/// an index on (leaderboard, day, time), so a rank costs one index range count however many days are
/// kept. Throws SqliteError when the storage fails. One thread at a time.
class LeaderboardStore {
public:
    static constexpr const char* FILE_NAME = "games.sqlite";
    static constexpr std::chrono::hours DAY_START_UTC{7};

    struct Account {
        std::string playerId;
        std::string playerName;
        bool accepted = false;
    };

    /// Opens `file` (created when missing, owner-only). A file SQLite cannot use is moved aside as
    /// "<name>.corrupt-YYYYMMDD-HHMMSS" and a fresh one started; when that fails too the store keeps
    /// this session in memory. Both are logged.
    static std::unique_ptr<LeaderboardStore> OpenFile(const std::filesystem::path& file);
    static std::unique_ptr<LeaderboardStore> OpenInMemory();

    /// The leaderboard day of a moment: whole days since 1970-01-01 07:00 UTC.
    static int64_t DayOf(std::chrono::system_clock::time_point utc);

    std::optional<Account> LoadAccount() const;
    void SaveAccount(const Account& account);

    /// Keeps the lower of the stored and the new time of the player on that day; true when the new time
    /// is now the stored one.
    bool Report(std::string_view leaderboardId, int64_t day, std::string_view playerId, int64_t milliseconds);
    /// The player's entry of the day with its rank; none without a time that day.
    std::optional<LeaderboardScore> Entry(std::string_view leaderboardId, int64_t day,
                                          std::string_view playerId) const;
    /// The day's best `count` entries, fastest first, ties by player id; rank shared by equal times.
    std::vector<LeaderboardScore> Top(std::string_view leaderboardId, int64_t day, int32_t count) const;
    /// Names the players of the leaderboards (the account's own name is kept with its account).
    void SetPlayerName(std::string_view playerId, std::string_view name);

private:
    explicit LeaderboardStore(SqliteConnection connection) : connection(std::move(connection)) {}
    int32_t RankOf(std::string_view leaderboardId, int64_t day, int64_t milliseconds) const;

    SqliteConnection connection;
};

}  // namespace glyphora
