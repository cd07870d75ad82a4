/*
 * Answers the games service calls from a LeaderboardStore, with the player's consent kept in the
 * stored account. Signing in fills signedIn, and the score calls pass through Check before they
 * use it. Each score call works out a status, turns a storage exception into InternalError, and
 * calls its completion once, after the try block and before returning. Only the interactive
 * sign-in may answer later, when the prompt does.
 */
#include "platform/games/LocalGamesService.h"

#include <algorithm>
#include <exception>
#include <random>
#include <utility>

#include "platform/PlatformLog.h"

namespace glyphora {
namespace {

constexpr std::size_t MAX_LEADERBOARD_ID = 64;

// Compares against ASCII ranges, so the result does not depend on the locale. "daily-5.x" passes;
// an empty id, 65 characters or a space fail.
bool IsValidLeaderboardId(std::string_view id) {
    return !id.empty() && id.size() <= MAX_LEADERBOARD_ID && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '.' || c == '-';
    });
}

// Four words at eight digits each give 32 hex digits. The lowest four bits come first, so
// 0x1234ABCD is written as "dcba4321".
std::string NewPlayerId() {
    std::random_device device;
    constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        uint32_t word = device();
        for (int nibble = 0; nibble < 8; ++nibble, word >>= 4) {
            id.push_back(DIGITS[word & 0xF]);
        }
    }
    return id;
}

void LogFailure(std::string_view what, const std::exception& error) {
    PlatformLog::Error("Leaderboards: " + std::string(what) + " failed: " + error.what());
}

}  // namespace

std::string_view GamesServiceStatusName(GamesServiceStatus status) {
    switch (status) {
        case GamesServiceStatus::Success:
            return "Success";
        case GamesServiceStatus::NotAuthenticated:
            return "NotAuthenticated";
        case GamesServiceStatus::InvalidData:
            return "InvalidData";
        // Breaks to the final return, which also covers a value outside the enum.
        case GamesServiceStatus::InternalError:
            break;
    }
    return "InternalError";
}

LocalGamesService::LocalGamesService(std::unique_ptr<LeaderboardStore> store, UtcNow utcNow,
                                     std::string playerName)
    : store(std::move(store)), utcNow(std::move(utcNow)), playerName(std::move(playerName)) {}

// A read error counts as no accepted account, so silent sign-in does not throw and interactive
// sign-in goes on to the prompt.
std::optional<LeaderboardStore::Account> LocalGamesService::AcceptedAccount() const {
    try {
        std::optional<LeaderboardStore::Account> account = store->LoadAccount();
        return account && account->accepted ? account : std::nullopt;
    } catch (const std::exception& error) {
        LogFailure("reading the account", error);
        return std::nullopt;
    }
}

void LocalGamesService::SignInSilently(SignInCompletion completion) {
    if (const auto account = AcceptedAccount()) {
        signedIn = account->playerId;
    }
    completion(IsAuthenticated());
}

void LocalGamesService::SignInInteractively(SignInCompletion completion) {
    if (IsAuthenticated() || AcceptedAccount()) {
        SignInSilently(std::move(completion));
        return;
    }
    if (!prompt) {
        completion(false);
        return;
    }
    // alive is held weakly, so a waiting prompt does not prolong its life. If it has expired when
    // the answer comes, the lambda must return before using this, and completion is not called.
    prompt([this, alive = std::weak_ptr<bool>(alive), completion = std::move(completion)](bool accepted) {
        if (alive.expired()) {
            return;
        }
        if (accepted) {
            Accept();
        }
        completion(IsAuthenticated());
    });
}

// A stored account keeps its id and name, and with the id its scores; the new id is used only when
// none is stored. signedIn is set after SaveAccount, so a failed save leaves it as it was.
void LocalGamesService::Accept() {
    try {
        LeaderboardStore::Account account =
            store->LoadAccount().value_or(LeaderboardStore::Account{NewPlayerId(), playerName, false});
        account.accepted = true;
        store->SaveAccount(account);
        signedIn = account.playerId;
    } catch (const std::exception& error) {
        LogFailure("storing the account", error);
    }
}

// Sign-in is tested first: a signed-out caller gets NotAuthenticated even for a bad id.
GamesServiceStatus LocalGamesService::Check(std::string_view leaderboardId) const {
    if (!IsAuthenticated()) {
        return GamesServiceStatus::NotAuthenticated;
    }
    return IsValidLeaderboardId(leaderboardId) ? GamesServiceStatus::Success
                                               : GamesServiceStatus::InvalidData;
}

void LocalGamesService::ReportScore(std::string_view leaderboardId, int64_t milliseconds,
                                    StatusCompletion completion) {
    GamesServiceStatus status = Check(leaderboardId);
    if (status == GamesServiceStatus::Success && milliseconds <= 0) {
        status = GamesServiceStatus::InvalidData;
    }
    if (status == GamesServiceStatus::Success) {
        try {
            // The returned bool is ignored: a time slower than the stored one still ends in
            // Success.
            store->Report(leaderboardId, Today(), *signedIn, milliseconds);
        } catch (const std::exception& error) {
            LogFailure("reporting a score", error);
            status = GamesServiceStatus::InternalError;
        }
    }
    completion(status);
}

void LocalGamesService::LoadPlayerScore(std::string_view leaderboardId, ScoreCompletion completion) {
    GamesServiceStatus status = Check(leaderboardId);
    std::optional<LeaderboardScore> score;
    if (status == GamesServiceStatus::Success) {
        try {
            score = store->Entry(leaderboardId, Today(), *signedIn);
        } catch (const std::exception& error) {
            LogFailure("loading the player's score", error);
            status = GamesServiceStatus::InternalError;
        }
    }
    completion(status, std::move(score));
}

void LocalGamesService::LoadTopScores(std::string_view leaderboardId, int32_t count,
                                      ScoresCompletion completion) {
    GamesServiceStatus status = Check(leaderboardId);
    std::vector<LeaderboardScore> scores;
    if (status == GamesServiceStatus::Success) {
        try {
            // Clamped because SQLite reads a negative LIMIT as no limit: -5 becomes 0 and gives an
            // empty list.
            scores = store->Top(leaderboardId, Today(), std::max(count, 0));
        } catch (const std::exception& error) {
            LogFailure("loading the top scores", error);
            status = GamesServiceStatus::InternalError;
        }
    }
    completion(status, std::move(scores));
}

}  // namespace glyphora
