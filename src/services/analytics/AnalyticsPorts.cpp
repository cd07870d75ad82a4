/*
 * Joins the analytics and crash interfaces of the logic layer to the code that sends the reports.
 * Most calls pass their arguments unchanged to a static method of AndroidIOSAnalyticsManager,
 * which builds the event, so the analytics ports keep no state. Resource changes go to the current
 * Firebase component instead, and crash reports to the backend given at construction. A throw from
 * that backend ends as an error line in the log, so that reporting does not interrupt the caller.
 */
#include "services/analytics/AnalyticsPorts.h"

#include "engine/log/Log.h"
#include "platform/analytics/CrashReporterBackend.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/analytics/AndroidIOSAnalyticsManager.h"
#include "services/analytics/AndroidIosFirebaseAnalyticsManager.h"

namespace glyphora {

void PlayerDataAnalyticsPort::SetUserProperty(std::string_view name, std::string_view value) {
    AndroidIOSAnalyticsManager::SetUserProperty(name, value);
}

void PlayerDataAnalyticsPort::LogSpentCoinsOnLetterBonus(int32_t coins) {
    AndroidIOSAnalyticsManager::LogSpentCoinsOnLetterBonus(coins);
}

void PlayerDataAnalyticsPort::LogSpentCoinsOnWordBonus(int32_t coins) {
    AndroidIOSAnalyticsManager::LogSpentCoinsOnWordBonus(coins);
}

void PlayerDataAnalyticsPort::LogResourceChange(ResourceItem resource, int32_t change, int32_t newQuantity,
                                                std::string_view purpose) {
    // The instance is looked up at each call and not kept, since it can be null. An event that
    // finds none is not queued for later.
    if (AndroidIosFirebaseAnalyticsManager* component = AndroidIosFirebaseAnalyticsManager::Instance()) {
        component->LogResourceChange(resource, change, newQuantity, purpose);
    } else {
        Log::Warning("No analytics component: event resource_change dropped");
    }
}

void PlayerDataAnalyticsPort::LogPackUnlocked(std::string_view packId) {
    AndroidIOSAnalyticsManager::LogPackUnlocked(packId);
}

void LevelAnalyticsPort::LogInputAcceptedWord(const PlayedLevelData& data, int32_t levelTime,
                                              std::u16string_view word) {
    AndroidIOSAnalyticsManager::LogInputAcceptedWord(data, levelTime, word);
}

void LevelAnalyticsPort::LogInputMistake(const PlayedLevelData& data, int32_t levelTime,
                                         std::u16string_view word) {
    AndroidIOSAnalyticsManager::LogInputMistake(data, levelTime, word);
}

void LevelAnalyticsPort::LogInputLevelWord(const PlayedLevelData& data, int32_t levelTime,
                                           std::u16string_view word) {
    AndroidIOSAnalyticsManager::LogInputLevelWord(data, levelTime, word);
}

void LevelAnalyticsPort::LogInputLevelWordWrongPosition(const PlayedLevelData& data, int32_t levelTime,
                                                        std::u16string_view word) {
    AndroidIOSAnalyticsManager::LogInputLevelWordWrongPosition(data, levelTime, word);
}

void LevelAnalyticsPort::LogLetterBonusUsed(const PlayedLevelData& data, int32_t levelTime) {
    AndroidIOSAnalyticsManager::LogLetterBonusUsed(data, levelTime);
}

void LevelAnalyticsPort::LogWordBonusUsed(const PlayedLevelData& data, int32_t levelTime) {
    AndroidIOSAnalyticsManager::LogWordBonusUsed(data, levelTime);
}

// The list arrives complete: the manager adds no level data or time to it, as it does for the word
// and bonus reports.
void LevelAnalyticsPort::LogLevelComplete(const std::vector<AnalyticsParameter>& parameters) {
    AndroidIOSAnalyticsManager::LogLevelComplete(parameters);
}

// The bare name goes to the secondary, engine and primary backends directly, so it needs no live
// component.
void LevelAnalyticsPort::LogEvent(std::string_view name) {
    AndroidIOSAnalyticsManager::LogEvent(name);
}

void DailyGameAnalyticsPort::LogCompleteDailyGame(float seconds) {
    AndroidIOSAnalyticsManager::LogCompleteDailyGame(seconds);
}

// The manager puts "conv_" before the name, so "daily" is sent as "conv_daily".
void DailyGameAnalyticsPort::LogConversion(std::string_view name) {
    AndroidIOSAnalyticsManager::LogConversion(name);
}

void RewardAnalyticsPort::LogGiftCoinsReceived(int32_t coins) {
    AndroidIOSAnalyticsManager::LogGiftCoinsReceived(coins);
}

void LevelAnalyticsPort::LogConversion(std::string_view name) {
    AndroidIOSAnalyticsManager::LogConversion(name);
}

void LevelAnalyticsPort::LogLevelGenerated(const GeneratedLevelAnalyticData& data,
                                           std::string_view previousDimens) {
    AndroidIOSAnalyticsManager::LogLevelGenerated(data, previousDimens);
}

// Catches everything, because the caller is already reporting a problem and must not get a second
// one from the reporter. The message is copied into the record, so the view need only last for the
// call.
void CrashReporterPort::LogException(std::string_view message) {
    try {
        backend.RecordException({std::string(NON_FATAL_TYPE), std::string(message), "", {}});
    } catch (...) {
        // Before `::` the compiler looks only for types and namespaces, so this is the engine's
        // log and not the method Log of this class.
        Log::Error(Joined({"Crash report not recorded: ", message}));
    }
}

void CrashReporterPort::Log(std::string_view message) {
    try {
        backend.Log(message);
    } catch (...) {
        Log::Error(Joined({"Crash log line not recorded: ", message}));
    }
}

}  // namespace glyphora
