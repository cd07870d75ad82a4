#pragma once

#include "platform/analytics/AnalyticsTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

struct GeneratedLevelAnalyticData;
struct PlayedLevelData;

/// The analytics reports of a level's play and generation: the played-level collector and the level
/// composer call it, the analytics layer implements it (each call is the event of the same name there),
/// and the composition root hands it to PlayedLevelsDataManager::Configure. `levelTime` is the play time
/// in seconds before the reported action. Calls never throw back into the caller. Main thread only.
class LevelAnalytics {
public:
    virtual ~LevelAnalytics() = default;

    virtual void LogInputAcceptedWord(const PlayedLevelData& data, int32_t levelTime,
                                      std::u16string_view word) = 0;
    virtual void LogInputMistake(const PlayedLevelData& data, int32_t levelTime,
                                 std::u16string_view word) = 0;
    virtual void LogInputLevelWord(const PlayedLevelData& data, int32_t levelTime,
                                   std::u16string_view word) = 0;
    virtual void LogInputLevelWordWrongPosition(const PlayedLevelData& data, int32_t levelTime,
                                                std::u16string_view word) = 0;
    virtual void LogLetterBonusUsed(const PlayedLevelData& data, int32_t levelTime) = 0;
    virtual void LogWordBonusUsed(const PlayedLevelData& data, int32_t levelTime) = 0;
    /// "level_complete" with the record's level-complete parameters (PlayedLevelData::AnalyticParam).
    virtual void LogLevelComplete(const std::vector<AnalyticsParameter>& parameters) = 0;
    /// A parameterless event to every analytics service at once ("lvl_complete_16").
    virtual void LogEvent(std::string_view name) = 0;
    /// The conversion `name`, sent as the parameterless event "conv_" + name.
    virtual void LogConversion(std::string_view name) = 0;
    /// One generated level. `previousDimens` is the stored board-size history before this level, empty
    /// when there is none.
    virtual void LogLevelGenerated(const GeneratedLevelAnalyticData& data,
                                   std::string_view previousDimens) = 0;
};

}  // namespace glyphora
