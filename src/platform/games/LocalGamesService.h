#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/games/GamesService.h"
#include "platform/games/LeaderboardStore.h"

namespace glyphora {

/// The games service with no server, over a LeaderboardStore. Interactive sign-in asks the player
/// through the prompt (the game shows a small popup); accepting creates the local account once (a
/// random 128-bit hex id) and remembers the acceptance, so later silent sign-ins succeed. Cancelling
/// leaves the player signed out. Leaderboard ids are 1 to 64 of A-Z a-z 0-9 _ . -; a score must be a
/// positive number of milliseconds. Every completion runs before the call returns, except an
/// interactive sign-in, which completes when the player answers. Main thread only.
class LocalGamesService final : public GamesService {
public:
    using UtcNow = std::function<std::chrono::system_clock::time_point()>;

    /// `utcNow` gives the wall clock that decides the leaderboard day; `playerName` names a new account.
    LocalGamesService(std::unique_ptr<LeaderboardStore> store, UtcNow utcNow, std::string playerName);

    /// The prompt of interactive sign-ins; without one they fail.
    void SetSignInPrompt(GamesSignInPrompt prompt) { this->prompt = std::move(prompt); }

    bool IsAuthenticated() const override { return signedIn.has_value(); }
    void SignInSilently(SignInCompletion completion) override;
    void SignInInteractively(SignInCompletion completion) override;
    void ReportScore(std::string_view leaderboardId, int64_t milliseconds,
                     StatusCompletion completion) override;
    void LoadPlayerScore(std::string_view leaderboardId, ScoreCompletion completion) override;
    void LoadTopScores(std::string_view leaderboardId, int32_t count, ScoresCompletion completion) override;

private:
    /// The account that the player accepted, if the storage answers.
    std::optional<LeaderboardStore::Account> AcceptedAccount() const;
    void Accept();
    /// Checks the call; Success when it may go to the store.
    GamesServiceStatus Check(std::string_view leaderboardId) const;
    int64_t Today() const { return LeaderboardStore::DayOf(utcNow()); }

    std::unique_ptr<LeaderboardStore> store;
    UtcNow utcNow;
    std::string playerName;
    GamesSignInPrompt prompt;
    std::optional<std::string> signedIn;
    /// Outlives the service only through the prompt's answer, which then does nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace glyphora
