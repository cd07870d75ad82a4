/*
 * Checks how player data gets its defaults, is stored and is read back through DataManager's
 * static accessors. The tests work from both sides: values set through DataManager are looked up
 * under their raw keys in the store, and raw values put in the store are read through DataManager.
 * Time comes from a clock the tests move with SetLocal and SetUtc, so day counts and tick values
 * can be stated exactly. The last test covers KVPrefsHandler, which records the first start in the
 * same kind of store but takes the store and clock as arguments.
 */
#include "data/PlayerDataTestSupport.h"
#include "data/common/NumbersExtensions.h"
#include "data/player/KVPrefsHandler.h"
#include "data/player/PlayerDataKeys.h"
#include "data/time/DateHelper.h"
#include "data/time/Ticks.h"
#include "engine/random/GlobalRandom.h"

#include <gtest/gtest.h>

namespace glyphora::test {
namespace {

using namespace std::chrono;

class DataManagerTest : public PlayerDataTest {};

TEST_F(DataManagerTest, ANewPlayerStartsWithTheDefaultStockAndOneStartAfterInit) {
    // Initialized is static state, so this holds only while nothing has called Init before this
    // point.
    EXPECT_FALSE(DataManager::Initialized());
    DataManager::Init();
    EXPECT_TRUE(DataManager::Initialized());
    EXPECT_EQ(DataManager::Coins(), 100);
    EXPECT_EQ(DataManager::LetterBonusAmount(), 3);
    EXPECT_EQ(DataManager::WordBonusAmount(), 2);
    EXPECT_EQ(DataManager::LastDailyRewardedDay(), -2);
    EXPECT_EQ(DataManager::DailyRewardedSequence(), 0);
    // Init itself counts the current start and day, hence 1 and not 0 in both counters.
    EXPECT_EQ(DataManager::DaysPlayedSequence(), 1);
    EXPECT_EQ(DataManager::StartedAmount(), 1);
    EXPECT_EQ(DataManager::DataVersion(), APP_VERSION);
    EXPECT_FLOAT_EQ(DataManager::SFXVolume(), 1.0f);
    EXPECT_FALSE(DataManager::NeedShowRateDialog());
    EXPECT_FALSE(DataManager::UserRatedApp());
    EXPECT_FALSE(DataManager::UserWaitForGiftCoins());
    EXPECT_FALSE(DataManager::HasGDPRConsent().has_value());
    EXPECT_FALSE(DataManager::ATTConsentStatus().has_value());
    EXPECT_FALSE(DataManager::PerformanceIndex().has_value());
    // A fresh installation already has the current version: no upgrade, no user property.
    EXPECT_TRUE(analytics.calls.empty());
}

TEST_F(DataManagerTest, AmountEventsFireOnlyForRealChangesAndTheMusicVolumeEventAlways) {
    int coinEvents = 0, letterEvents = 0, wordEvents = 0;
    std::vector<float> volumes;
    // The tokens are held in named locals because a handler stays subscribed only as long as its
    // Subscription; replacing a token ends the old subscription, as the resubscribing test relies
    // on.
    const Subscription coins = DataManager::CoinsAmountChangedEvent.Subscribe([&] { ++coinEvents; });
    const Subscription letters = DataManager::LetterAmountChangedEvent.Subscribe([&] { ++letterEvents; });
    const Subscription words = DataManager::WordHintAmountChangedEvent.Subscribe([&] { ++wordEvents; });
    const Subscription music =
        DataManager::MusicVolumeChangedEvent.Subscribe([&](float v) { volumes.push_back(v); });

    DataManager::SetCoins(100);  // the default of a new player: no change
    DataManager::SetCoins(140);
    DataManager::SetCoins(140);
    // The letter stock of a new player is already 3, so this call changes nothing and only the
    // next one raises the event.
    DataManager::SetLetterBonusAmount(3);
    DataManager::SetLetterBonusAmount(4);
    DataManager::SetWordBonusAmount(7);
    DataManager::SetMusicVolume(0.5f);
    DataManager::SetMusicVolume(0.5f);

    // Three SetCoins calls give one event: 100 to 100 and 140 to 140 are no changes, only 100 to
    // 140 is.
    EXPECT_EQ(coinEvents, 1);
    EXPECT_EQ(letterEvents, 1);
    EXPECT_EQ(wordEvents, 1);
    // The second 0.5 equals the first and is still delivered, so music listeners must tolerate
    // repeated values.
    EXPECT_EQ(volumes, (std::vector<float>{0.5f, 0.5f}));
    EXPECT_EQ(DataManager::Coins(), 140);
    EXPECT_EQ(store->GetInt(PlayerDataKeys::COINS), 140);
}

TEST_F(DataManagerTest, ResubscribingThroughTheSameTokenNeverDoublesAHandler) {
    int calls = 0;
    Subscription view;
    for (int reopen = 0; reopen < 3; ++reopen) {
        // Assigning to the same token drops the previous handler. Without that, three reopenings
        // would leave three handlers and the single SetCoins below would count 3.
        view = DataManager::CoinsAmountChangedEvent.Subscribe([&] { ++calls; });
    }
    DataManager::SetCoins(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(DataManagerTest, ANewPlayersMusicVolumeComesFromRemoteConfigurationOnceTheCatalogueIsLoaded) {
    // No catalogue yet: the plain default, nothing stored.
    EXPECT_FLOAT_EQ(DataManager::MusicVolume(), 0.6f);
    // Reading the default must not store it: a stored 0.6 would be kept for good and the remote
    // value could no longer take effect.
    EXPECT_FALSE(store->HasKey(PlayerDataKeys::MUSIC_VOLUME));

    PacksDataManager::LoadCatalogue("en",
                                    R"({"packs": [{"id": "a", "words": "cat, dog", "levelsamount": 4}]})");
    // With a catalogue loaded and no finished level, the read takes the remote start volume and
    // stores it, so this getter writes as a side effect.
    EXPECT_FLOAT_EQ(DataManager::MusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(store->GetFloat(PlayerDataKeys::MUSIC_VOLUME), 0.25f);
    remote.floats["start_music_volume"] = 0.9f;
    EXPECT_FLOAT_EQ(DataManager::MusicVolume(), 0.25f);  // stored once, then kept
}

TEST_F(DataManagerTest, APlayerWithFinishedLevelsKeepsTheDefaultMusicVolume) {
    PacksDataManager::LoadCatalogue("en",
                                    R"({"packs": [{"id": "a", "words": "cat, dog", "levelsamount": 4}]})");
    // One finished level means the player is no longer new, so the remote start volume is neither
    // used nor stored.
    PacksDataManager::IncrementPackProgress("a");
    EXPECT_FLOAT_EQ(DataManager::MusicVolume(), 0.6f);
    EXPECT_FALSE(store->HasKey(PlayerDataKeys::MUSIC_VOLUME));
}

TEST_F(DataManagerTest, OptionalAnswersAndFlagsAreStoredAsIntegers) {
    DataManager::SetHasGDPRConsent(false);
    DataManager::SetATTConsentStatus(ATTiOSConsentStatus::Denied);
    DataManager::SetUserWaitForGiftCoins(true);
    // An empty optional does not equal false, so this tells an answer of "no" from no answer at
    // all.
    EXPECT_EQ(DataManager::HasGDPRConsent(), false);
    // The fallback of -1 shows that a 0 was really stored; an absent key would give -1.
    EXPECT_EQ(store->GetInt(PlayerDataKeys::HAS_GDPR_CONSENT, -1), 0);
    EXPECT_EQ(DataManager::ATTConsentStatus(), ATTiOSConsentStatus::Denied);
    EXPECT_EQ(store->GetInt(PlayerDataKeys::ATT_CONSENT_STATUS), 3);
    EXPECT_TRUE(DataManager::UserWaitForGiftCoins());
    // Only 1 means true.
    store->SetInt(PlayerDataKeys::NEED_SHOW_RATE_DIALOG, 2);
    EXPECT_FALSE(DataManager::NeedShowRateDialog());
}

TEST_F(DataManagerTest, ThePerformanceIndexIsDecimalTextAndUnreadableTextCountsAsZero) {
    // The magnitude is 2^53 + 1, which a double cannot hold exactly, so a detour through floating
    // point would change the last digit.
    DataManager::SetPerformanceIndex(-9007199254740993);
    EXPECT_EQ(store->GetString(PlayerDataKeys::PERFORMANCE_INDEX), "-9007199254740993");
    EXPECT_EQ(DataManager::PerformanceIndex(), -9007199254740993);
    store->SetString(PlayerDataKeys::PERFORMANCE_INDEX, "fast");
    // The result is a present 0, not an empty optional: only a missing key reads as no value.
    EXPECT_EQ(DataManager::PerformanceIndex(), 0);
}

TEST_F(DataManagerTest, TheFirstOpenIsWrittenOnFirstReadAndDaysFromItAreWholeLocalDays) {
    const int64_t first = DataManager::FirstOpenTicks();
    // The clock of the fixture stands at local noon on 10 May 2024 here, and this first read
    // stores that moment.
    EXPECT_EQ(first, ToTicks(local_days(year{2024} / 5 / 10) + hours{12}));
    EXPECT_EQ(store->GetString(PlayerDataKeys::FIRST_OPEN_TICKS), std::to_string(first));
    SetLocal(2024, 5, 13, 11, 59);
    // From 10 May 12:00 to 13 May 11:59 is one minute short of three days, so the count is 2; at
    // 12:00 it becomes 3. Full 24-hour spans count, not calendar dates.
    EXPECT_EQ(DataManager::DaysFromFirstOpen(), 2);
    SetLocal(2024, 5, 13, 12, 0);
    EXPECT_EQ(DataManager::DaysFromFirstOpen(), 3);
    EXPECT_EQ(DataManager::FirstOpenTicks(), first);
}

TEST_F(DataManagerTest, AnUnreadableFirstOpenIsReplacedByTheCurrentTimeWithAWarning) {
    store->SetString(PlayerDataKeys::FIRST_OPEN_TICKS, "yesterday");
    // The unreadable text is replaced during this read, so the distance is measured from now and
    // is 0.
    EXPECT_EQ(DataManager::DaysFromFirstOpen(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "first-open"));
    EXPECT_EQ(DataManager::FirstOpenTicks(), ToTicks(clock.LocalNow()));
}

TEST_F(DataManagerTest, TheUserIdIsTheBase60TimeFrom2010AndTwelveRandomCharactersKeptOnceMade) {
    // A fixed seed makes the twelve random characters the same on each run.
    GlobalRandom::Seed(1);
    const std::string id = DataManager::UserID();
    // Recomputes the time prefix from the same clock, which must not move between UserID above and
    // this line.
    const std::string time = NumbersExtensions::ToNumberSystemString(
        static_cast<uint64_t>(DateHelper::MillisFrom2010(clock)), DataManager::UserIDCharsSet);
    ASSERT_EQ(id.size(), time.size() + 12);
    EXPECT_EQ(id.substr(0, time.size()), time);
    EXPECT_EQ(id.find_first_not_of(DataManager::UserIDCharsSet), std::string::npos);
    EXPECT_EQ(store->GetString(PlayerDataKeys::USER_ID), id);
    // A second generation would draw other random characters, so equality shows that the stored id
    // is returned.
    EXPECT_EQ(DataManager::UserID(), id);

    DataManager::SetUserID("given-id");
    EXPECT_EQ(DataManager::UserID(), "given-id");
}

TEST_F(DataManagerTest, TheFirstStartIsRecordedOnceAsUtcTicks) {
    EXPECT_FALSE(KVPrefsHandler::FirstStartDate(*store).has_value());
    SetUtc(2024, 2, 29, 8, 15);
    KVPrefsHandler::StartRegister(*store, clock);
    const int64_t recorded = ToTicks(sys_days(year{2024} / 2 / 29) + hours{8} + minutes{15});
    EXPECT_EQ(store->GetLong(PlayerDataKeys::FIRST_START_DATE_KEY), recorded);
    // The second registration, ten months later, must leave the recorded 2024-02-29 08:15 UTC in
    // place.
    SetUtc(2025, 1, 1, 0, 0);
    KVPrefsHandler::StartRegister(*store, clock);
    EXPECT_EQ(KVPrefsHandler::FirstStartDate(*store), UtcTimeFromTicks(recorded));
}

}  // namespace
}  // namespace glyphora::test
