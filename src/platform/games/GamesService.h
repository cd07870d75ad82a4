#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

/// One entry of a daily leaderboard: the player, the best time of the day in milliseconds and the rank
/// of the day from 1 (players with equal times share a rank).
struct LeaderboardScore {
    std::string playerId;
    std::string playerName;
    int64_t value = 0;
    int32_t rank = 0;

    friend bool operator==(const LeaderboardScore&, const LeaderboardScore&) = default;
};

enum class GamesServiceStatus {
    Success,
    NotAuthenticated,  ///< the call needs a signed-in player
    InvalidData,       ///< a leaderboard id or a score the service does not take
    InternalError,     ///< the storage or the server failed
};

std::string_view GamesServiceStatusName(GamesServiceStatus status);

/// Asks the player whether to sign in to the games service; `answer(true)` once the player accepts,
/// `answer(false)` when they cancel. Answered once, on the main thread, at once or later.
using GamesSignInPrompt = std::function<void(std::function<void(bool accepted)> answer)>;

/// The games service by role: a player account and daily leaderboards of times, where the lower time
/// ranks first, each player keeps the best time of the day, and the day starts at 07:00 UTC. Every
/// completion runs once on the main thread, before the call returns or later (a server-backed service
/// answers later), so callers must not depend on either. Main thread only.
class GamesService {
public:
    using SignInCompletion = std::function<void(bool signedIn)>;
    using StatusCompletion = std::function<void(GamesServiceStatus)>;
    using ScoreCompletion = std::function<void(GamesServiceStatus, std::optional<LeaderboardScore>)>;
    using ScoresCompletion = std::function<void(GamesServiceStatus, std::vector<LeaderboardScore>)>;

    virtual ~GamesService() = default;

    virtual bool IsAuthenticated() const = 0;
    /// Signs in without asking the player: succeeds only for a player who accepted before.
    virtual void SignInSilently(SignInCompletion completion) = 0;
    /// Signs in, asking the player when needed.
    virtual void SignInInteractively(SignInCompletion completion) = 0;
    /// Reports a time of the current day (positive milliseconds); the player's better time of the day
    /// stays.
    virtual void ReportScore(std::string_view leaderboardId, int64_t milliseconds,
                             StatusCompletion completion) = 0;
    /// The signed-in player's entry of the current day; none when they have no time today.
    virtual void LoadPlayerScore(std::string_view leaderboardId, ScoreCompletion completion) = 0;
    /// The best `count` entries of the current day, fastest first (ties by player id).
    virtual void LoadTopScores(std::string_view leaderboardId, int32_t count,
                               ScoresCompletion completion) = 0;
};

}  // namespace glyphora
