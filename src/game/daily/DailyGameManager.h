#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/event/Event.h"
#include "engine/node/Behaviour.h"
#include "platform/games/GamesService.h"

namespace glyphora {

class DailyGameAnalytics;
class DailyGameTimer;

/// The daily game's entry points on the main screen, the score report and the rank of the day. One in
/// the main scene; the first one created is the Instance while it lives. Every 20 s (the first after
/// 20 s) it reloads the player's entry of today and hands the rank to the daily panel. Main thread only.
class DailyGameManager final : public Behaviour {
public:
    static constexpr int32_t UNKNOWN_LEADER_BORD_POSITION = -1;
    /// Pack levels to solve before the daily game opens.
    static constexpr int32_t SolvedGamesLimit = 6;
    static constexpr double SCORES_REFRESH_SECONDS = 20.0;

    /// Raised to open the game screen on the daily level (pack "-1", as a daily game): the composition
    /// root connects it to the game screen.
    static inline Event<> dailyGameStartRequested;

    /// `analytics` must outlive the use of the daily game (or the next Configure).
    static void Configure(DailyGameAnalytics& analytics);
    static DailyGameManager* Instance();

    /// The play button: the game opens once enough levels are solved and the player is signed in
    /// (asked when needed); otherwise a message says how many levels to solve.
    void OnPlayDailyGameClick();
    static void StartDailyGame();
    /// The leaderboard button, after a sign-in when needed; the rank is reloaded too.
    void OnLeaderboardsClick();
    void LoadCurrentScores();
    /// The game screen's end of a solved daily level: stops the clock, shows the end popup with the
    /// time, reports the time in whole milliseconds (OnDailyGameOver of the Instance) and the
    /// completion to analytics.
    static void FinishDailyLevel(DailyGameTimer& timer);
    /// Publishes a solve time; the rank is reloaded once it is published.
    void OnDailyGameOver(int64_t milliseconds);
    /// Registers the daily panel's callback and calls it at once with the last known rank.
    void SetLeaderboardPositionUpdatedCallback(std::function<void(int32_t)> callback);

    /// The player's entry of today as last loaded.
    const std::optional<LeaderboardScore>& CurrentPlayerScore() const { return _currentPlayerScore; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void NotifyPosition();

    std::optional<LeaderboardScore> _currentPlayerScore;
    std::function<void(int32_t)> _leaderboardPositionUpdatedCallback;
    bool refreshScheduled = false;

    static inline DailyGameAnalytics* analytics = nullptr;
};

}  // namespace glyphora
