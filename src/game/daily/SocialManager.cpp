/*
 * Stands between the game and the games service: it checks for a sign-in first, then turns the
 * service's status answers into plain results. Configure must supply the service and leaderboard
 * id that the other calls share. Opening the leaderboard or reporting a score while signed out
 * goes through Authenticate and carries on in its callback. The two load calls never start a
 * sign-in; they answer with nothing instead.
 */
#include "game/daily/SocialManager.h"

#include <utility>

#include "data/player/DataManager.h"
#include "engine/log/Log.h"
#include "game/daily/DailyGameManager.h"
#include "game/daily/LeaderboardDialog.h"

namespace glyphora {

void SocialManager::Configure(GamesService& games, std::string dailyLeaderboardId) {
    // Only the address is kept, so the service stays owned by the caller.
    service = &games;
    leaderboardId = std::move(dailyLeaderboardId);
}

void SocialManager::Reset() {
    service = nullptr;
    leaderboardId.clear();
}

bool SocialManager::IsAuthenticated() {
    // The null test comes first, so a true result also tells callers that `service` can be used.
    return service != nullptr && service->IsAuthenticated();
}

void SocialManager::InitSocial() {
    if (service == nullptr || IsAuthenticated()) {
        return;
    }
    service->SignInSilently([](bool success) {
        Log::Info(std::string("Startup play games auth success ") + (success ? "True" : "False"));
        // The manager is looked up when the answer arrives, not when the sign-in starts, as it may
        // come or go in between.
        if (success && DailyGameManager::Instance() != nullptr) {
            DailyGameManager::Instance()->LoadCurrentScores();
        }
    });
}

void SocialManager::Authenticate(std::function<void(bool)> onResult) {
    if (service == nullptr) {
        onResult(false);
        return;
    }
    service->SignInInteractively([onResult = std::move(onResult)](bool success) {
        if (!success) {
            DebugLog::Write("Sign-in failed...");
        }
        onResult(success);
    });
}

void SocialManager::OpenDailyLeaderboards() {
    if (IsAuthenticated()) {
        LeaderboardDialog::Show();
        return;
    }
    Log::Info("Cannot show leaderboard: not authenticated");
    Authenticate([](bool success) {
        if (success) {
            LeaderboardDialog::Show();
        }
    });
}

void SocialManager::ReportDailyGameScore(int64_t milliseconds, std::function<void(bool)> onResult) {
    if (service == nullptr) {
        return;
    }
    if (!IsAuthenticated()) {
        // Calls itself once signed in and so reaches the report below. The lambda is mutable
        // because it moves the captured callback on, which a const capture would not allow.
        Authenticate([milliseconds, onResult = std::move(onResult)](bool success) mutable {
            if (success) {
                ReportDailyGameScore(milliseconds, std::move(onResult));
            }
        });
        return;
    }
    service->ReportScore(
        leaderboardId, milliseconds, [onResult = std::move(onResult)](GamesServiceStatus status) {
            const bool success = status == GamesServiceStatus::Success;
            if (success) {
                // Stored before the callback runs, so a callback that loads the player's score
                // finds today's publication already recorded.
                DataManager::SaveScorePublishDate();
            }
            onResult(success);
            Log::Info(success ? "Reported score to leaderboard successfully" : "Failed to report score");
        });
}

void SocialManager::LoadCurrentDailyGameScore(ScoreAction action) {
    Log::Info("SocialManager LoadCurrentDailyGameScore");
    if (!IsAuthenticated()) {
        action(std::nullopt);
        return;
    }
    // Without a score published today there is nothing to fetch, so the service is not asked.
    if (!DataManager::HasTodayScore()) {
        Log::Info("SocialManager !DataManager.HasTodayScore()");
        action(std::nullopt);
        return;
    }
    service->LoadPlayerScore(
        leaderboardId,
        [action = std::move(action)](GamesServiceStatus status, std::optional<LeaderboardScore> score) {
            const std::string statusName(GamesServiceStatusName(status));
            Log::Info("SocialManager Scores loaded " + statusName);
            // Success alone is not enough: the service may succeed without an entry, and that
            // counts as none. The return keeps the callback from running twice.
            if (status == GamesServiceStatus::Success && score) {
                action(std::move(score));
                return;
            }
            action(std::nullopt);
            Log::Info("Leaderboard fetch error: " + statusName);
        });
}

void SocialManager::LoadDailyTopScores(int32_t count,
                                       std::function<void(std::vector<LeaderboardScore>)> action) {
    if (!IsAuthenticated()) {
        action({});
        return;
    }
    service->LoadTopScores(
        leaderboardId, count,
        [action = std::move(action)](GamesServiceStatus status, std::vector<LeaderboardScore> scores) {
            if (status != GamesServiceStatus::Success) {
                Log::Info("Leaderboard fetch error: " + std::string(GamesServiceStatusName(status)));
                // A failed load may still carry entries; clearing them makes a failure look like
                // an empty board to the caller.
                scores.clear();
            }
            action(std::move(scores));
        });
}

}  // namespace glyphora
