#pragma once

#include "core/model/LevelState.h"
#include "data/player/ResourceItem.h"
#include "data/records/PlayedLevelData.h"
#include "data/records/PlayedLevelDataCollection.h"
#include "engine/event/Event.h"
#include "engine/time/Clock.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

class CrashReporter;
class PlayerDataAnalytics;
class PreferenceStore;
class RemoteConfigReader;

/// What DataManager works on. Every reference must outlive the use of DataManager (the composition root
/// owns them for the whole process; a test for the whole test).
struct DataManagerBackends {
    PreferenceStore& store;
    const Clock& clock;
    const RemoteConfigReader& remoteConfig;
    PlayerDataAnalytics& analytics;
    CrashReporter& crashReporter;
    /// The application's version string, a dotted numeric version such as "1.6.0".
    std::string applicationVersion;
};

/// Everything the player owns except pack progress and the played-level records: coins, hint stocks,
/// the daily-gift and days-played sequences, the data-format version and start counter, volumes, rating
/// flags, saved levels in progress, the performance index, the first-open time, the user id, consent
/// answers and owed deliveries.
///
/// Every value lives in the preference store under its key (data/player/PlayerDataKeys.h) and nothing is
/// cached: each read goes to the store and each write is visible to the next read. Writes that belong
/// together (a purchase, a delivery, a reward) land in one store transaction or not at all; their change
/// events are raised after they landed. A write the store refuses is logged by the store and raises no
/// event. Amounts saturate at the 32-bit limits instead of wrapping.
///
/// Events: a subscriber keeps the Subscription token returned by Subscribe in one member and
/// re-subscribes by assigning to it; the assignment drops the earlier handler, so a reopened view never
/// doubles its handler. Handlers run after the value is stored.
///
/// Static, main thread only. Configure must have run before any other member (std::logic_error
/// otherwise), except the events and constants.
class DataManager {
public:
    static constexpr int32_t START_COINS = 100;
    /// Coins of the daily gift on the first, second and third consecutive day.
    static constexpr std::array<int32_t, 3> DAILY_REWARDS{100, 180, 300};
    /// The user id's alphabet: no capital I, no small l.
    static constexpr std::string_view UserIDCharsSet =
        "ABCDEFGHJKLMNOPQRSTUVWXYZ0123456789abcdefghijkmnopqrstuvwxyz";

    static inline Event<> CoinsAmountChangedEvent;
    static inline Event<> LetterAmountChangedEvent;
    static inline Event<> WordHintAmountChangedEvent;
    /// Raised after every write of the music volume, changed or not, with the new volume.
    static inline Event<float> MusicVolumeChangedEvent;

    /// Installs the backends and forgets the state of an earlier run (Initialized, the promo-banner
    /// subscription), so each test starts clean. Called once by the composition root.
    static void Configure(DataManagerBackends backends);

    /// True once Init has run in this process (since the last Configure).
    static bool Initialized() { return initialized; }
    /// Runs the data-format upgrades, counts the start, updates the days-played sequence and subscribes
    /// the promo-banner reward. Only the first call does anything.
    static void Init();

    // Amounts. A write raises its event only when the value changed.
    static int32_t Coins();
    static void SetCoins(int32_t value);
    static int32_t LetterBonusAmount();
    static void SetLetterBonusAmount(int32_t value);
    static int32_t WordBonusAmount();
    static void SetWordBonusAmount(int32_t value);

    static int32_t LastDailyRewardedDay();
    static void SetLastDailyRewardedDay(int32_t value);
    static int32_t DailyRewardedSequence();
    static void SetDailyRewardedSequence(int32_t value);
    static int32_t DaysPlayedSequence();
    static void SetDaysPlayedSequence(int32_t value);
    static int32_t StartedAmount();
    static void SetStartedAmount(int32_t value);

    /// The data-format version last written; the application's version when none is stored. Written
    /// only by Init.
    static std::string DataVersion();

    /// The stored music volume (0 to 1). When none is stored yet, a new player (a loaded catalogue and
    /// no finished pack level) first gets the remote "start_music_volume" stored; otherwise 0.6.
    static float MusicVolume();
    static void SetMusicVolume(float value);
    static float SFXVolume();
    static void SetSFXVolume(float value);

    static bool NeedShowRateDialog();
    static void SetNeedShowRateDialog(bool value);
    static bool UserRatedApp();
    static void SetUserRatedApp(bool value);
    static bool UserWaitForGiftCoins();
    static void SetUserWaitForGiftCoins(bool value);

    /// No value until an answer is written; an answer cannot be taken back to no value.
    static std::optional<bool> HasGDPRConsent();
    static void SetHasGDPRConsent(bool value);
    static std::optional<ATTiOSConsentStatus> ATTConsentStatus();
    static void SetATTConsentStatus(ATTiOSConsentStatus value);

    /// No value when absent; a stored text that is not a decimal 64-bit integer reads as 0.
    static std::optional<int64_t> PerformanceIndex();
    static void SetPerformanceIndex(int64_t value);

    /// Ticks of local time of the first open, written with the current time on the first read (and
    /// rewritten, with a warning, when the stored text is not a decimal tick count).
    static int64_t FirstOpenTicks();
    /// Whole days (truncated) from FirstOpenTicks to the current local time.
    static int32_t DaysFromFirstOpen();

    /// The stored id, or a new one stored now: the base-60 text of DateHelper::MillisFrom2010 in the
    /// digits of UserIDCharsSet, followed by 12 characters of that set drawn by the global random generator.
    static std::string UserID();
    static void SetUserID(std::string_view id);

    /// Stores the state as JSON under "LevelStateFor" + packId. A state that cannot be written as JSON
    /// (a word with a lone surrogate) is logged and reported, and the earlier save stays.
    static void SaveLevelState(std::string_view packId, const LevelState& state);
    /// The saved state, or std::nullopt when none is saved. A saved text that does not read back is
    /// reported to the crash reporter and left as it is until the next save replaces it.
    static std::optional<LevelState> LoadLevelState(std::string_view packId);
    static void ClearLevelState(std::string_view packId);

    /// Buy 1, 3 or 9 letter hints for as many times the remote "letter_bonus_price": the stock and the
    /// coins change in one transaction, then the spent coins are reported. The balance is not checked.
    static void Buy1LetterBonus();
    static void Buy2LetterBonus();
    static void Buy3LetterBonus();
    /// The same with word hints and "word_bonus_price".
    static void Buy1WordBonus();
    static void Buy2WordBonus();
    static void Buy3WordBonus();

    /// The stored played-level records, or std::nullopt when none are stored. Stored text that is not a
    /// collection of records is reported to the crash reporter and left as it is until the next save.
    static std::optional<std::vector<PlayedLevelData>> LoadPlayedLevelsData();
    /// Writes the records as one collection, in the given order. Returns whether the text was stored
    /// (false, logged and reported, for a record that cannot be written as JSON).
    static bool SavePlayedLevelsData(const std::vector<PlayedLevelData>& records);
    /// The same through `writer`, which keeps the text of its last write but for the `replaced` records
    /// (see PlayedLevelDataCollection::TextWriter::Write).
    static bool SavePlayedLevelsData(const std::vector<PlayedLevelData>& records,
                                     PlayedLevelDataCollection::TextWriter& writer,
                                     std::vector<size_t> replaced);

    /// Whether a daily score was published at or after the most recent 07:00 UTC.
    static bool HasTodayScore();
    /// Records the current UTC time as the time of the last score publication.
    static void SaveScorePublishDate();

    /// Gives the daily gift: the gift's day, the next place in the sequence and the coins land in one
    /// transaction, so a gift is neither paid twice nor lost. Returns whether it landed.
    static bool GiveDailyGift(int32_t day, int32_t nextSequence, int32_t coins);

    /// Pays the remote "rate_motivation_coins_number" coins once when coins for rating are owed.
    static void RewardUserIfNeeded();

    /// Records an owed delivery of `changeQuantity` of the item (replacing an earlier one of that item);
    /// quantity and purpose land together.
    static void SetItemPendingDelivery(ResourceItem item, int32_t changeQuantity, std::string_view purpose);
    /// Settles every owed delivery, items in ascending order: the amount grows and the owed delivery is
    /// removed in one transaction, so a delivery is never paid twice nor lost; then the change is
    /// reported like ChangeQuantity does.
    static void DeliverAllPendingItems();
    /// Forgets the item's owed delivery without paying it.
    static void ResetItemPendingDelivery(ResourceItem item);

    /// Coins on their way to the counter: earned and stored, not yet in the balance. They are counted
    /// under a key of their own (not an owed delivery, which the next video would overwrite); each landed
    /// coin moves from this count to the balance, and Init pays what a stop left in flight.
    static int32_t CoinsInFlight();
    /// Counts `coins` more in flight. Call it inside the transaction of the fact that earned them, so a
    /// stop never keeps the fact without its coins or the coins without the fact.
    static bool AddCoinsInFlight(int32_t coins);
    /// Landed coins move from the count in flight to the balance in one transaction; never more than
    /// are counted in flight (a coin the count does not hold was paid already, at a start). Returns the
    /// coins paid.
    static int32_t LandCoinsInFlight(int32_t coins);
    /// The owed coin delivery takes off: its keys are removed and its quantity counted in flight in one
    /// transaction, then reported like a delivery (with the balance it will reach). Returns the coins
    /// now in flight for it, 0 when none were owed.
    static int32_t SendPendingCoinsIntoFlight();

    /// Runs `writes` so that the player data, pack progress and saved levels they write land together
    /// or not at all (see PreferenceStore::RunInTransaction; event handlers run before it lands).
    /// Returns whether they landed.
    static bool RunInTransaction(const std::function<void()>& writes);

    /// Adds `changeQuantity` to the item's amount (coins, letter hints or word hints), then reports the
    /// change with the amount after it. An item outside the enumeration changes nothing, is logged as
    /// "This type of item is not handled" and is reported with an amount of 0.
    static void ChangeQuantity(ResourceItem item, int32_t changeQuantity, std::string_view purpose);

private:
    struct Links {
        PreferenceStore* store;
        const Clock* clock;
        const RemoteConfigReader* remoteConfig;
        PlayerDataAnalytics* analytics;
        CrashReporter* crashReporter;
        std::string applicationVersion;
    };
    static const Links& Backends();
    static PreferenceStore& Store();

    static int32_t LastPlayedDay();
    static void SetLastPlayedDay(int32_t value);
    static void RunUpgrades(std::string_view storedVersion);
    static void UpgradePlayedLevelsTo146();
    static void UpgradeDaysPlayedTo150();
    static void UpdateDaysPlayedSequence();
    /// Pays the coins an earlier run left in flight.
    static void PayCoinsLeftInFlight();

    /// The stored amount of a handled item; std::nullopt for an unhandled one.
    static std::optional<int32_t> Amount(ResourceItem item);
    /// Stores an amount (inside or outside a transaction); false when the store refused it.
    static bool StoreAmount(ResourceItem item, int32_t value);
    static void RaiseAmountChanged(ResourceItem item);
    /// Stores `after` outside a transaction and raises the item's event when it differs from `before`.
    static void WriteAmount(ResourceItem item, int32_t before, int32_t after);
    static void BuyHints(ResourceItem hint, int32_t count, std::string_view priceKey);
    static void ReportDamagedSave(std::string_view key);

    static inline std::optional<Links> links;
    static inline bool initialized = false;
    static inline Subscription promoRewardSubscription;
};

}  // namespace glyphora
