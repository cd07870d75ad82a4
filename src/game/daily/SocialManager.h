#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/games/GamesService.h"

namespace glyphora {

/// The game's face of the games service: sign-in, the daily leaderboard (the setting
/// `dailyLeaderboardId`, whose value is the daily solve time in whole milliseconds) and the player's
/// entry of today. The service answers on the main thread, at once or later. Static, main thread only;
/// the calls do nothing (and answer failure or none) before Configure.
class SocialManager {
public:
    using ScoreAction = std::function<void(std::optional<LeaderboardScore>)>;

    /// `service` must outlive the use of SocialManager (or until Reset).
    static void Configure(GamesService& service, std::string dailyLeaderboardId);
    static void Reset();

    static bool IsAuthenticated();
    static const std::string& DailyLeaderboardId() { return leaderboardId; }

    /// The cold start's silent sign-in; on success the daily manager reloads the rank of the day.
    static void InitSocial();
    /// Interactive sign-in; `onResult(success)`.
    static void Authenticate(std::function<void(bool)> onResult);
    /// The leaderboard popup of today, after a sign-in when needed.
    static void OpenDailyLeaderboards();
    /// Publishes the time; on the service's answer stores the publication time when it succeeded, then
    /// `onResult(success)`. Signed out: signs in first and reports on success; a refused sign-in drops
    /// the report without calling back.
    static void ReportDailyGameScore(int64_t milliseconds, std::function<void(bool)> onResult);
    /// The player's entry of today, or none: signed out, nothing published since the last 07:00 UTC, a
    /// failed load or an empty answer.
    static void LoadCurrentDailyGameScore(ScoreAction action);
    /// The best `count` entries of today, fastest first; empty when signed out or on a failed load.
    static void LoadDailyTopScores(int32_t count, std::function<void(std::vector<LeaderboardScore>)> action);

private:
    static inline GamesService* service = nullptr;
    static inline std::string leaderboardId;
};

}  // namespace glyphora
