#pragma once

#include "platform/analytics/AnalyticsTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

struct GeneratedLevelAnalyticData;
struct PlayedLevelData;

/// The game's analytics events, one operation each. Events marked "primary" go to the primary service
/// through the component's deferral (AndroidIosFirebaseAnalyticsManager::LogEvent), so they wait for
/// the services like every primary call; with no component alive they are dropped with a warning.
/// LogEvent and SetCurrentScreen go out at once. Words travel as UTF-8. Nothing throws back into the
/// caller: a failure is logged and reported as "Exception while sending " + the event's name.
///
/// Static; needs AnalyticsServices configured (and DataManager, PacksDataManager where noted). Main
/// thread only.
class AndroidIOSAnalyticsManager {
public:
    static constexpr std::string_view INITIAL_DATA_VERSION_SENT_KEY = "initialDataVersionSent";

    /// Once the services are ready: enables collection and, once per installation, sets the user
    /// properties "initial_version" (DataManager::DataVersion) and "init_lang", and sends
    /// "init_lang_<lang>" and "init_<lang>_<version>".
    static void Initialize();

    /// The parameterless event to the secondary service, the engine's analytics and the primary service,
    /// in that order, at once.
    static void LogEvent(std::string_view name);
    /// A primary user property, deferred.
    static void SetUserProperty(std::string_view name, std::string_view value);

    // Primary events.
    static void LogPackUnlocked(std::string_view packId);
    /// The predefined tutorial-complete event with "name": "first", "bonus", "main",
    /// "pack_word_tutorial" or "extra_coins".
    static void LogTutorialCompleted(std::string_view name);
    /// "level" is the pack's next global level number (PacksDataManager).
    static void LogExtraCoinsGranted(int32_t coins, std::string_view packId);
    static void LogResetPack(std::string_view packId);
    static void LogGiftCoinsReceived(int32_t coins);
    /// The predefined spend-virtual-currency event: item "letter bonus" or "word bonus", currency "coins".
    static void LogSpentCoinsOnLetterBonus(int32_t coins);
    static void LogSpentCoinsOnWordBonus(int32_t coins);
    /// The predefined post-score event with the whole seconds (truncated).
    static void LogCompleteDailyGame(float seconds);
    static void LogPauseDailyGame(float seconds);
    static void LogInputAcceptedWord(const PlayedLevelData& data, int32_t levelTime,
                                     std::u16string_view word);
    static void LogInputMistake(const PlayedLevelData& data, int32_t levelTime, std::u16string_view word);
    static void LogInputLevelWord(const PlayedLevelData& data, int32_t levelTime, std::u16string_view word);
    static void LogInputLevelWordWrongPosition(const PlayedLevelData& data, int32_t levelTime,
                                               std::u16string_view word);
    static void LogLetterBonusUsed(const PlayedLevelData& data, int32_t levelTime);
    static void LogWordBonusUsed(const PlayedLevelData& data, int32_t levelTime);
    static void LogLevelComplete(const std::vector<AnalyticsParameter>& parameters);
    /// The generation's parameters, then "lang", "prev_dimens" and "time_since_scene_load" (whole seconds).
    static void LogLevelGenerated(const GeneratedLevelAnalyticData& data, std::string_view previousDimens);
    /// "from": "shop" or "rate dialog".
    static void LogUserRatedApp(std::string_view place);
    /// Battery levels at the start and end of the device measurement, and their difference.
    static void LogBatteryStatus(double initLevel, double endLevel);

    /// LogEvent("conv_" + name).
    static void LogConversion(std::string_view name);
    /// The screen shown: secondary "open_screen" {"title": name}, engine "screen" {"open": name} and the
    /// primary screen-view event with the one parameter {name: name}, at once.
    static void SetCurrentScreen(std::string_view name);

private:
    static void LogPrimary(std::string_view name, std::vector<AnalyticsParameter> parameters);
    static void LogInput(std::string_view name, const PlayedLevelData& data, int32_t levelTime,
                         std::u16string_view word);
    static void LogLevelEvent(std::string_view name, const PlayedLevelData& data, int32_t levelTime);
};

}  // namespace glyphora
