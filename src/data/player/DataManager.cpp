/*
 * Gives typed access to the player's amounts, settings, consent answers and identifiers, which
 * live in the preference store and are asked for there on each call. Configure must run first,
 * since the accessors reach the store and the other backends through Backends. Coins and the two
 * bonuses share one path: Amount reads, and WriteAmount stores and raises the matching event.
 * Several getters also write: LastPlayedDay, FirstOpenTicks and UserID fix a value at first use,
 * and MusicVolume may do so for a new player.
 */
#include "data/player/DataManager.h"

#include "data/common/DecimalText.h"
#include "data/common/NumbersExtensions.h"
#include "data/common/StringUtils.h"
#include "data/packs/PacksDataManager.h"
#include "data/player/PlayerDataKeys.h"
#include "data/ports/RemoteConfigReader.h"
#include "data/time/DateHelper.h"
#include "data/time/Ticks.h"
#include "engine/log/Log.h"
#include "platform/store/PreferenceStore.h"

#include <algorithm>
#include <stdexcept>

namespace glyphora {

namespace {

// The getters pass the first six constants to the store as the fallback for a missing key, so
// changing one affects players who have no stored value yet.
constexpr int32_t DEFAULT_LETTER_BONUS_AMOUNT = 3;
constexpr int32_t DEFAULT_WORD_BONUS_AMOUNT = 2;
constexpr int32_t DEFAULT_LAST_DAILY_REWARDED_DAY = -2;
constexpr int32_t DEFAULT_DAYS_PLAYED_SEQUENCE = 1;
constexpr float DEFAULT_MUSIC_VOLUME = 0.6f;
constexpr float DEFAULT_SFX_VOLUME = 1.0f;
constexpr int32_t USER_ID_RANDOM_LENGTH = 12;

}  // namespace

// Only the application version is moved in; the rest are kept as addresses, so those objects must
// outlive every later call. Running it again also clears the initialized flag and drops the promo
// reward subscription, so nothing carries over from the earlier backends.
void DataManager::Configure(DataManagerBackends backends) {
    links = Links{&backends.store,     &backends.clock,         &backends.remoteConfig,
                  &backends.analytics, &backends.crashReporter, std::move(backends.applicationVersion)};
    initialized = false;
    promoRewardSubscription.Reset();
}

const DataManager::Links& DataManager::Backends() {
    if (!links) {
        throw std::logic_error("DataManager used before Configure");
    }
    return *links;
}

PreferenceStore& DataManager::Store() {
    return *Backends().store;
}

// The result is empty only for a value outside the three listed items. Coins and the two bonus
// getters pass a listed item, so they can dereference it without a check; a new item needs a case
// here, in StoreAmount and in RaiseAmountChanged.
std::optional<int32_t> DataManager::Amount(ResourceItem item) {
    switch (item) {
        case ResourceItem::Coin:
            return Store().GetInt(PlayerDataKeys::COINS, START_COINS);
        case ResourceItem::Letter:
            return Store().GetInt(PlayerDataKeys::LETTER_BONUS_AMOUNT, DEFAULT_LETTER_BONUS_AMOUNT);
        case ResourceItem::Word:
            return Store().GetInt(PlayerDataKeys::WORD_BONUS_AMOUNT, DEFAULT_WORD_BONUS_AMOUNT);
    }
    return std::nullopt;
}

// Returns the store's own answer on whether the write succeeded; an unlisted item gives false, so
// WriteAmount raises no event for it.
bool DataManager::StoreAmount(ResourceItem item, int32_t value) {
    switch (item) {
        case ResourceItem::Coin:
            return Store().SetInt(PlayerDataKeys::COINS, value);
        case ResourceItem::Letter:
            return Store().SetInt(PlayerDataKeys::LETTER_BONUS_AMOUNT, value);
        case ResourceItem::Word:
            return Store().SetInt(PlayerDataKeys::WORD_BONUS_AMOUNT, value);
    }
    return false;
}

void DataManager::RaiseAmountChanged(ResourceItem item) {
    switch (item) {
        case ResourceItem::Coin:
            CoinsAmountChangedEvent.Raise();
            break;
        case ResourceItem::Letter:
            LetterAmountChangedEvent.Raise();
            break;
        case ResourceItem::Word:
            WordHintAmountChangedEvent.Raise();
            break;
    }
}

// The caller reads the old amount before this runs, since after the write it could no longer be
// compared. Setting 100 coins over 100 writes but raises nothing, and a failed write raises
// nothing either, so listeners that read the amount again find the new value.
void DataManager::WriteAmount(ResourceItem item, int32_t before, int32_t after) {
    if (StoreAmount(item, after) && after != before) {
        RaiseAmountChanged(item);
    }
}

int32_t DataManager::Coins() {
    return *Amount(ResourceItem::Coin);
}
void DataManager::SetCoins(int32_t value) {
    WriteAmount(ResourceItem::Coin, Coins(), value);
}
int32_t DataManager::LetterBonusAmount() {
    return *Amount(ResourceItem::Letter);
}
void DataManager::SetLetterBonusAmount(int32_t value) {
    WriteAmount(ResourceItem::Letter, LetterBonusAmount(), value);
}
int32_t DataManager::WordBonusAmount() {
    return *Amount(ResourceItem::Word);
}
void DataManager::SetWordBonusAmount(int32_t value) {
    WriteAmount(ResourceItem::Word, WordBonusAmount(), value);
}

int32_t DataManager::LastDailyRewardedDay() {
    return Store().GetInt(PlayerDataKeys::LAST_DAILY_REWARDED_DAY, DEFAULT_LAST_DAILY_REWARDED_DAY);
}
void DataManager::SetLastDailyRewardedDay(int32_t value) {
    Store().SetInt(PlayerDataKeys::LAST_DAILY_REWARDED_DAY, value);
}
int32_t DataManager::DailyRewardedSequence() {
    return Store().GetInt(PlayerDataKeys::DAILY_REWARDED_SEQUENCE, 0);
}
void DataManager::SetDailyRewardedSequence(int32_t value) {
    Store().SetInt(PlayerDataKeys::DAILY_REWARDED_SEQUENCE, value);
}
int32_t DataManager::DaysPlayedSequence() {
    return Store().GetInt(PlayerDataKeys::DAYS_PLAYED_SEQUENCE, DEFAULT_DAYS_PLAYED_SEQUENCE);
}
void DataManager::SetDaysPlayedSequence(int32_t value) {
    Store().SetInt(PlayerDataKeys::DAYS_PLAYED_SEQUENCE, value);
}
int32_t DataManager::StartedAmount() {
    return Store().GetInt(PlayerDataKeys::STARTED_AMOUNT, 0);
}
void DataManager::SetStartedAmount(int32_t value) {
    Store().SetInt(PlayerDataKeys::STARTED_AMOUNT, value);
}

int32_t DataManager::LastPlayedDay() {
    // The first read stores today's number, so later calls keep returning that day until
    // SetLastPlayedDay changes it. The fallback 0 below is therefore not what a new player gets.
    if (!Store().HasKey(PlayerDataKeys::LAST_PLAYED_DAY)) {
        const int32_t today = DateHelper::BorderedDayNumberFrom1970(*Backends().clock);
        SetLastPlayedDay(today);
        return today;
    }
    return Store().GetInt(PlayerDataKeys::LAST_PLAYED_DAY, 0);
}
void DataManager::SetLastPlayedDay(int32_t value) {
    Store().SetInt(PlayerDataKeys::LAST_PLAYED_DAY, value);
}

// The running application's version stands in while no data version is stored, and this read does
// not write it.
std::string DataManager::DataVersion() {
    return Store().GetString(PlayerDataKeys::DATA_VERSION, Backends().applicationVersion);
}

float DataManager::MusicVolume() {
    if (!Store().HasKey(PlayerDataKeys::MUSIC_VOLUME)) {
        const PacksDataManager& packs = PacksDataManager::Instance();
        // The configured start volume is meant for players still at global level 0. An empty
        // catalogue also reports level 0, so the pack count is checked first; otherwise a call
        // made before the catalogue is loaded would treat an experienced player as new. Once the
        // key is stored, the remote value is no longer consulted.
        if (packs.PacksNumber() > 0 && packs.LastAvailableGlobalLevelNumber() == 0) {
            Store().SetFloat(PlayerDataKeys::MUSIC_VOLUME,
                             Backends().remoteConfig->GetFloat("start_music_volume"));
        }
    }
    return Store().GetFloat(PlayerDataKeys::MUSIC_VOLUME, DEFAULT_MUSIC_VOLUME);
}
void DataManager::SetMusicVolume(float value) {
    Store().SetFloat(PlayerDataKeys::MUSIC_VOLUME, value);
    // Raised even when the write did not land: listeners follow what the player chose.
    MusicVolumeChangedEvent.Raise(value);
}
float DataManager::SFXVolume() {
    return Store().GetFloat(PlayerDataKeys::SFX_VOLUME, DEFAULT_SFX_VOLUME);
}
void DataManager::SetSFXVolume(float value) {
    Store().SetFloat(PlayerDataKeys::SFX_VOLUME, value);
}

// Flags are kept as integers and only exactly 1 reads as true; a missing key or any other number
// is false.
bool DataManager::NeedShowRateDialog() {
    return Store().GetInt(PlayerDataKeys::NEED_SHOW_RATE_DIALOG, 0) == 1;
}
void DataManager::SetNeedShowRateDialog(bool value) {
    Store().SetInt(PlayerDataKeys::NEED_SHOW_RATE_DIALOG, value ? 1 : 0);
}
bool DataManager::UserRatedApp() {
    return Store().GetInt(PlayerDataKeys::USER_RATED_APP, 0) == 1;
}
void DataManager::SetUserRatedApp(bool value) {
    Store().SetInt(PlayerDataKeys::USER_RATED_APP, value ? 1 : 0);
}
bool DataManager::UserWaitForGiftCoins() {
    return Store().GetInt(PlayerDataKeys::USER_WAIT_FOR_GIFT_COINS, 0) == 1;
}
void DataManager::SetUserWaitForGiftCoins(bool value) {
    Store().SetInt(PlayerDataKeys::USER_WAIT_FOR_GIFT_COINS, value ? 1 : 0);
}

std::optional<bool> DataManager::HasGDPRConsent() {
    return Store().GetOptionalBool(PlayerDataKeys::HAS_GDPR_CONSENT);
}
void DataManager::SetHasGDPRConsent(bool value) {
    Store().SetOptionalBool(PlayerDataKeys::HAS_GDPR_CONSENT, value);
}
std::optional<ATTiOSConsentStatus> DataManager::ATTConsentStatus() {
    // A missing key means no status has been recorded, which must stay distinct from a stored
    // status of 0.
    if (!Store().HasKey(PlayerDataKeys::ATT_CONSENT_STATUS)) {
        return std::nullopt;
    }
    return static_cast<ATTiOSConsentStatus>(Store().GetInt(PlayerDataKeys::ATT_CONSENT_STATUS, 0));
}
void DataManager::SetATTConsentStatus(ATTiOSConsentStatus value) {
    Store().SetInt(PlayerDataKeys::ATT_CONSENT_STATUS, static_cast<int32_t>(value));
}

// Kept as decimal text because the store's integers are handled here as 32-bit. A missing key
// gives no value, while text that is not a number gives 0.
std::optional<int64_t> DataManager::PerformanceIndex() {
    if (!Store().HasKey(PlayerDataKeys::PERFORMANCE_INDEX)) {
        return std::nullopt;
    }
    return ParseInt64(Store().GetString(PlayerDataKeys::PERFORMANCE_INDEX)).value_or(0);
}
void DataManager::SetPerformanceIndex(int64_t value) {
    Store().SetString(PlayerDataKeys::PERFORMANCE_INDEX, std::to_string(value));
}

// The first call fixes the moment and later calls return it unchanged. Unreadable text is
// overwritten with the current time, which restarts the count in DaysFromFirstOpen from zero.
int64_t DataManager::FirstOpenTicks() {
    if (Store().HasKey(PlayerDataKeys::FIRST_OPEN_TICKS)) {
        if (const auto ticks = ParseInt64(Store().GetString(PlayerDataKeys::FIRST_OPEN_TICKS))) {
            return *ticks;
        }
        Log::Warning("Stored first-open time is not a tick count; the current time replaces it");
    }
    const int64_t now = ToTicks(Backends().clock->LocalNow());
    Store().SetString(PlayerDataKeys::FIRST_OPEN_TICKS, std::to_string(now));
    return now;
}

int32_t DataManager::DaysFromFirstOpen() {
    // Read before the clock is asked again: on a first call this stores the current time, and the
    // later reading then gives a difference of about zero. The division drops the fraction, so 47
    // hours count as 1 day, and crossing midnight alone adds nothing.
    const int64_t first = FirstOpenTicks();
    return static_cast<int32_t>((ToTicks(Backends().clock->LocalNow()) - first) / TICKS_PER_DAY);
}

// Makes the id at first need and stores it, so later calls return the same one. It consists of the
// milliseconds since 2010 written in the digits of UserIDCharsSet, followed by 12 random
// characters from that set, which keep ids made in the same millisecond apart. An empty stored id
// counts as none and is replaced.
std::string DataManager::UserID() {
    std::string id = Store().GetString(PlayerDataKeys::USER_ID);
    if (!id.empty()) {
        return id;
    }
    // A clock set before 2010 would give a negative count; such an id starts with the zero digit.
    const int64_t millis = DateHelper::MillisFrom2010(*Backends().clock);
    id = NumbersExtensions::ToNumberSystemString(static_cast<uint64_t>(std::max<int64_t>(millis, 0)),
                                                 UserIDCharsSet) +
         StringUtils::RandomString(UserIDCharsSet, USER_ID_RANDOM_LENGTH);
    SetUserID(id);
    return id;
}
void DataManager::SetUserID(std::string_view id) {
    Store().SetString(PlayerDataKeys::USER_ID, id);
}

}  // namespace glyphora
