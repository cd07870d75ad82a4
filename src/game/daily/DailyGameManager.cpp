/*
 * Gates the daily game behind solved levels and a sign-in, publishes the solve time and keeps the
 * player's rank current. SocialManager answers through callbacks that hold a Ref to the manager
 * and check it before use, as the manager may be gone by then. Every score answer that still finds
 * its manager ends in NotifyPosition, which passes the rank to the one registered callback.
 * Analytics calls are skipped until Configure has run.
 */
#include "game/daily/DailyGameManager.h"

#include <utility>

#include "data/packs/PacksDataManager.h"
#include "data/time/TimeUtils.h"
#include "engine/log/Log.h"
#include "engine/node/Ref.h"
#include "game/daily/CompleteDailyGameDialog.h"
#include "game/daily/DailyGameAnalytics.h"
#include "game/daily/DailyGameTimer.h"
#include "game/daily/SocialManager.h"
#include "ui/base/DialogHost.h"
#include "ui/popups/MessageDialog.h"

namespace glyphora {
namespace {

Ref<DailyGameManager>& Registered() {
    static Ref<DailyGameManager> instance;
    return instance;
}

}  // namespace

void DailyGameManager::Configure(DailyGameAnalytics& reports) {
    analytics = &reports;
}

DailyGameManager* DailyGameManager::Instance() {
    return Registered().Get();
}

void DailyGameManager::Awake() {
    // The first manager keeps the slot while it lives; a later one does not replace it.
    if (Registered().Get() == nullptr) {
        Registered() = *this;
    }
}

void DailyGameManager::OnEnable() {
    // Once for the manager's life: the repeating call stops with the behaviour and is not resumed.
    if (!refreshScheduled) {
        refreshScheduled = true;
        InvokeRepeating("LoadCurrentScores", SCORES_REFRESH_SECONDS, SCORES_REFRESH_SECONDS,
                        [this] { LoadCurrentScores(); });
    }
}

void DailyGameManager::OnDestroy() {
    if (Registered().Get() == this) {
        Registered() = Ref<DailyGameManager>();
    }
}

void DailyGameManager::OnPlayDailyGameClick() {
    // With the limit of 6, a level number of 5 brings the message and 6 goes on to the sign-in
    // check.
    if (PacksDataManager::LastAvailableGlobalLevelNumber() < SolvedGamesLimit) {
        MessageDialog::Show(Translate("solve N game to play daily game title", SolvedGamesLimit),
                            Translate("solve N game to play daily game message", SolvedGamesLimit));
        return;
    }
    if (SocialManager::IsAuthenticated()) {
        StartDailyGame();
        return;
    }
    SocialManager::Authenticate([self = Ref<DailyGameManager>(*this)](bool success) {
        if (success) {
            // Static, so the game starts even if the manager is gone by now; only the score reload
            // needs it.
            StartDailyGame();
            if (DailyGameManager* manager = self.Get()) {
                manager->LoadCurrentScores();
            }
        }
    });
}

void DailyGameManager::StartDailyGame() {
    dailyGameStartRequested.Raise();
}

void DailyGameManager::OnLeaderboardsClick() {
    if (SocialManager::IsAuthenticated()) {
        SocialManager::OpenDailyLeaderboards();
        LoadCurrentScores();
        return;
    }
    SocialManager::Authenticate([self = Ref<DailyGameManager>(*this)](bool success) {
        // Here a vanished manager stops everything, the leaderboard included.
        if (DailyGameManager* manager = self.Get(); success && manager != nullptr) {
            SocialManager::OpenDailyLeaderboards();
            manager->LoadCurrentScores();
        }
    });
}

void DailyGameManager::LoadCurrentScores() {
    SocialManager::LoadCurrentDailyGameScore(
        [self = Ref<DailyGameManager>(*this)](std::optional<LeaderboardScore> score) {
            if (DailyGameManager* manager = self.Get()) {
                // An empty answer replaces the old score too, so the panel falls back to the
                // unknown position.
                manager->_currentPlayerScore = std::move(score);
                manager->NotifyPosition();
            }
        });
}

void DailyGameManager::FinishDailyLevel(DailyGameTimer& timer) {
    // Stopped before the time is read, so the popup, the score report and analytics all get the
    // same value.
    timer.Stop();
    const float seconds = timer.SpentTime();
    CompleteDailyGameDialog::Show(seconds);
    // Without a living manager no score is reported, but the popup and the completion event still
    // go out.
    if (DailyGameManager* manager = Instance()) {
        manager->OnDailyGameOver(TimeUtils::ToMillis(seconds));
    }
    if (analytics != nullptr) {
        analytics->LogCompleteDailyGame(seconds);
    }
}

void DailyGameManager::OnDailyGameOver(int64_t milliseconds) {
    SocialManager::ReportDailyGameScore(milliseconds, [self = Ref<DailyGameManager>(*this)](bool success) {
        if (DailyGameManager* manager = self.Get(); success && manager != nullptr) {
            // Waits for the successful report, so the reloaded rank can take the new time into
            // account.
            manager->LoadCurrentScores();
        }
    });
    // Logged at once, whatever becomes of the score report.
    if (analytics != nullptr) {
        analytics->LogConversion("daily_game_finished");
    }
}

void DailyGameManager::SetLeaderboardPositionUpdatedCallback(std::function<void(int32_t)> callback) {
    DebugLog::Write("Leaderboard set callback");
    _leaderboardPositionUpdatedCallback = std::move(callback);
    // Gives a new callback its value now instead of at the next refresh.
    NotifyPosition();
}

void DailyGameManager::NotifyPosition() {
    if (!_leaderboardPositionUpdatedCallback) {
        return;
    }
    // A missing entry or a rank of 0 or less is passed on as -1.
    if (_currentPlayerScore && _currentPlayerScore->rank > 0) {
        _leaderboardPositionUpdatedCallback(_currentPlayerScore->rank);
        return;
    }
    _leaderboardPositionUpdatedCallback(UNKNOWN_LEADER_BORD_POSITION);
    DebugLog::Write("Leaderboard empty or not correct _currentLeaderboardScoreData");
}

}  // namespace glyphora
