#pragma once

#include "data/ports/CrashReporter.h"
#include "data/ports/LevelAnalytics.h"
#include "data/ports/PlayerDataAnalytics.h"
#include "game/daily/DailyGameAnalytics.h"
#include "ui/rewards/RewardAnalytics.h"

namespace glyphora {

class CrashReporterBackend;

// The ports of the logic layer and of the game features, served by the analytics managers. The
// composition root makes one of each and hands them to DataManager, PacksDataManager,
// PlayedLevelsDataManager, DailyGameManager and RewardAnalytics. Main thread only.

/// The player data's reports: each call is the manager's event of the same name; a resource change goes
/// to the component (dropped with a warning when none is alive).
class PlayerDataAnalyticsPort final : public PlayerDataAnalytics {
public:
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void LogSpentCoinsOnLetterBonus(int32_t coins) override;
    void LogSpentCoinsOnWordBonus(int32_t coins) override;
    void LogResourceChange(ResourceItem resource, int32_t change, int32_t newQuantity,
                           std::string_view purpose) override;
    void LogPackUnlocked(std::string_view packId) override;
};

/// The level reports of the played-level collector and the composer.
class LevelAnalyticsPort final : public LevelAnalytics {
public:
    void LogInputAcceptedWord(const PlayedLevelData& data, int32_t levelTime,
                              std::u16string_view word) override;
    void LogInputMistake(const PlayedLevelData& data, int32_t levelTime, std::u16string_view word) override;
    void LogInputLevelWord(const PlayedLevelData& data, int32_t levelTime, std::u16string_view word) override;
    void LogInputLevelWordWrongPosition(const PlayedLevelData& data, int32_t levelTime,
                                        std::u16string_view word) override;
    void LogLetterBonusUsed(const PlayedLevelData& data, int32_t levelTime) override;
    void LogWordBonusUsed(const PlayedLevelData& data, int32_t levelTime) override;
    void LogLevelComplete(const std::vector<AnalyticsParameter>& parameters) override;
    void LogEvent(std::string_view name) override;
    void LogConversion(std::string_view name) override;
    void LogLevelGenerated(const GeneratedLevelAnalyticData& data, std::string_view previousDimens) override;
};

/// The daily game's reports: each call is the manager's event of the same name.
class DailyGameAnalyticsPort final : public DailyGameAnalytics {
public:
    void LogCompleteDailyGame(float seconds) override;
    void LogConversion(std::string_view name) override;
};

/// The coin rewards' reports.
class RewardAnalyticsPort final : public RewardAnalytics {
public:
    void LogGiftCoinsReceived(int32_t coins) override;
};

/// The logic layer's non-fatal reports, as crash-reporter exceptions of type NON_FATAL_TYPE with the
/// message as given. The backend must outlive the port.
class CrashReporterPort final : public CrashReporter {
public:
    static constexpr std::string_view NON_FATAL_TYPE = "NonFatalError";

    explicit CrashReporterPort(CrashReporterBackend& backend) : backend(backend) {}

    void LogException(std::string_view message) override;
    void Log(std::string_view message) override;

private:
    CrashReporterBackend& backend;
};

}  // namespace glyphora
