#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/ports/CrashReporter.h"
#include "data/ports/LevelAnalytics.h"
#include "data/ports/PlayerDataAnalytics.h"

namespace glyphora {

/// The player data's, the records' and the crash reporter's ports with nothing behind them, for the
/// developer tool and the benchmarks, which report nowhere. One object serves all three roles; a user may
/// override a call it wants to see (the tool prints crash reports).
class SilentPorts : public PlayerDataAnalytics, public LevelAnalytics, public CrashReporter {
public:
    void SetUserProperty(std::string_view, std::string_view) override {}
    void LogSpentCoinsOnLetterBonus(int32_t) override {}
    void LogSpentCoinsOnWordBonus(int32_t) override {}
    void LogResourceChange(ResourceItem, int32_t, int32_t, std::string_view) override {}
    void LogPackUnlocked(std::string_view) override {}

    void LogInputAcceptedWord(const PlayedLevelData&, int32_t, std::u16string_view) override {}
    void LogInputMistake(const PlayedLevelData&, int32_t, std::u16string_view) override {}
    void LogInputLevelWord(const PlayedLevelData&, int32_t, std::u16string_view) override {}
    void LogInputLevelWordWrongPosition(const PlayedLevelData&, int32_t, std::u16string_view) override {}
    void LogLetterBonusUsed(const PlayedLevelData&, int32_t) override {}
    void LogWordBonusUsed(const PlayedLevelData&, int32_t) override {}
    void LogLevelComplete(const std::vector<AnalyticsParameter>&) override {}
    void LogEvent(std::string_view) override {}
    void LogConversion(std::string_view) override {}
    void LogLevelGenerated(const GeneratedLevelAnalyticData&, std::string_view) override {}

    void LogException(std::string_view) override {}
    void Log(std::string_view) override {}
};

}  // namespace glyphora
