#pragma once

#include "data/player/ResourceItem.h"

#include <string>
#include <string_view>

namespace glyphora {

/// The preference-store keys of the player data. Stored in players' files: never rename one.
/// Keys of bools hold the int 1 for true (any other int reads as false).
namespace PlayerDataKeys {

inline constexpr std::string_view COINS = "COINS";
inline constexpr std::string_view LETTER_BONUS_AMOUNT = "LetterBonusAmount";
inline constexpr std::string_view WORD_BONUS_AMOUNT = "WordBonusAmount";
inline constexpr std::string_view LAST_DAILY_REWARDED_DAY = "LastDailyRewardedDay";
inline constexpr std::string_view DAILY_REWARDED_SEQUENCE = "DailyRewardedSequence";
inline constexpr std::string_view LAST_PLAYED_DAY = "LastPlayedDay";
inline constexpr std::string_view DAYS_PLAYED_SEQUENCE = "DaysPlayedSequence";
inline constexpr std::string_view DATA_VERSION = "DataVersion";
inline constexpr std::string_view STARTED_AMOUNT = "StartedAmount";
inline constexpr std::string_view MUSIC_VOLUME = "MusicVolume";
inline constexpr std::string_view SFX_VOLUME = "SFXVolume";
inline constexpr std::string_view NEED_SHOW_RATE_DIALOG = "NeedShowRateDialog";
inline constexpr std::string_view USER_RATED_APP = "UserRatedApp";
inline constexpr std::string_view USER_WAIT_FOR_GIFT_COINS = "UserWaitForGiftCoins";
inline constexpr std::string_view PERFORMANCE_INDEX = "PerformanceIndex";
/// JSON of the played-level records.
inline constexpr std::string_view PLAYED_LEVEL_DATA = "playedLevelData";
/// Decimal ticks of UTC.
inline constexpr std::string_view SCORE_PUBLISH_UTC_TICKS = "ScorePublishUtcTicks";
/// Decimal ticks of local time.
inline constexpr std::string_view FIRST_OPEN_TICKS = "FirstOpenTicks";
inline constexpr std::string_view USER_ID = "UserID";
inline constexpr std::string_view HAS_GDPR_CONSENT = "HasGDPRConsent";
inline constexpr std::string_view ATT_CONSENT_STATUS = "ATTConsentStatus";
/// Coins earned and on their way to the counter, not yet in "COINS".
inline constexpr std::string_view COINS_IN_FLIGHT = "CoinsInFlight";
/// A 64-bit int of UTC ticks (KVPrefsHandler).
inline constexpr std::string_view FIRST_START_DATE_KEY = "FIRST_START_DATE_KEY";

/// "LevelStateFor" + the pack id: JSON of the pack's level in progress.
inline std::string LevelState(std::string_view packId) {
    return "LevelStateFor" + std::string(packId);
}
/// "RI_{0}_PendingDeliveryQuantity" with the item's name.
inline std::string PendingDeliveryQuantity(ResourceItem item) {
    return "RI_" + ResourceItemName(item) + "_PendingDeliveryQuantity";
}
/// "RI_{0}_PendingDeliveryPurpose" with the item's name.
inline std::string PendingDeliveryPurpose(ResourceItem item) {
    return "RI_" + ResourceItemName(item) + "_PendingDeliveryPurpose";
}

}  // namespace PlayerDataKeys

}  // namespace glyphora
