/*
 * Builds the game's analytics events and hands them to the services by two routes. Named events
 * with parameters go through LogPrimary to the Firebase component, if one is alive; bare events
 * and screen changes go straight to the secondary, engine and primary backends. Several methods
 * gather their data inside AnalyticsServices::Guarded, which turns a throw into a logged failure.
 * AnalyticsServices must be configured before Initialize, and the component should be alive by
 * then, since user properties are dropped without it.
 */
#include "services/analytics/AndroidIOSAnalyticsManager.h"

#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"
#include "data/records/GeneratedLevelAnalyticData.h"
#include "data/records/PlayedLevelData.h"
#include "engine/log/Log.h"
#include "engine/text/Utf.h"
#include "platform/store/PreferenceStore.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/analytics/AndroidIosFirebaseAnalyticsManager.h"

#include <algorithm>
#include <cmath>

namespace glyphora {
namespace {

using Names = PrimaryAnalyticsNames;

// Callers widen integers to int64_t and turn views into std::string first, so the kind of value is
// explicit and the parameter owns its text.
AnalyticsParameter Parameter(std::string_view name, AnalyticsParameterValue value) {
    return {std::string(name), std::move(value)};
}

/// Whole seconds, truncated toward zero; a time outside the integer range (never a real one) or NaN
/// gives the nearest limit or 0 instead of undefined behaviour.
int64_t WholeSeconds(double seconds) {
    // Tested first because clamp would return NaN unchanged, as comparisons with it are false, and
    // converting NaN to an integer is undefined.
    if (std::isnan(seconds)) {
        return 0;
    }
    // Just below 2^63 (about 9.223e18), so both limits fit in int64_t after the conversion.
    // Ordinary values only lose their fraction: 12.9 gives 12 and -12.9 gives -12.
    constexpr double LIMIT = 9.2e18;
    return static_cast<int64_t>(std::clamp(seconds, -LIMIT, LIMIT));
}

}  // namespace

void AndroidIOSAnalyticsManager::Initialize() {
    const AnalyticsManagerBackends& backends = AnalyticsServices::Get();
    // Done on each call, ahead of the once-only part. The guard lets the rest go on when the
    // backend throws.
    AnalyticsServices::Guarded("initialize", [&] { backends.primary.SetCollectionEnabled(true); });
    // A stored 1 means that the first version and language were already reported; a missing key
    // reads as 0 and lets the report go out.
    if (backends.store.GetInt(INITIAL_DATA_VERSION_SENT_KEY, 0) == 1) {
        return;
    }
    const std::string version = DataManager::DataVersion();
    const std::string language = AnalyticsServices::CurrentLanguage();
    SetUserProperty("initial_version", version);
    SetUserProperty("init_lang", language);
    // The values are part of the names, as LogEvent takes no parameters: language "en" and version
    // "7" give "init_lang_en" and "init_en_7".
    LogEvent(Joined({"init_lang_", language}));
    LogEvent(Joined({"init_", language, "_", version}));
    // Written last, so that an exception leaving one of the steps above keeps the mark unset and
    // the next call tries again.
    backends.store.SetInt(INITIAL_DATA_VERSION_SENT_KEY, 1);
}

void AndroidIOSAnalyticsManager::LogEvent(std::string_view name) {
    // One guard covers the three sends, so their order matters: if the engine backend throws, the
    // secondary one already has the event and the primary one is not called.
    AnalyticsServices::Guarded(name, [name] {
        const AnalyticsManagerBackends& backends = AnalyticsServices::Get();
        backends.secondary.LogEvent(name, {});
        backends.engine.CustomEvent(name, {});
        backends.primary.LogEvent(name, {});
    });
}

void AndroidIOSAnalyticsManager::SetUserProperty(std::string_view name, std::string_view value) {
    if (AndroidIosFirebaseAnalyticsManager* component = AndroidIosFirebaseAnalyticsManager::Instance()) {
        component->SetUserProperty(name, value);
    } else {
        Log::Warning(Joined({"No analytics component: user property ", name, " dropped"}));
    }
}

// Does not call the primary backend itself but passes the event to the component, taking the list
// by value so that it can be moved on. Without a component the event is dropped with a warning and
// not kept for later.
void AndroidIOSAnalyticsManager::LogPrimary(std::string_view name,
                                            std::vector<AnalyticsParameter> parameters) {
    if (AndroidIosFirebaseAnalyticsManager* component = AndroidIosFirebaseAnalyticsManager::Instance()) {
        component->LogEvent(name, std::move(parameters));
    } else {
        Log::Warning(Joined({"No analytics component: event ", name, " dropped"}));
    }
}

void AndroidIOSAnalyticsManager::LogPackUnlocked(std::string_view packId) {
    LogPrimary("pack_unlocked", {Parameter("pack_id", std::string(packId))});
}

void AndroidIOSAnalyticsManager::LogTutorialCompleted(std::string_view name) {
    LogPrimary(Names::EVENT_TUTORIAL_COMPLETE, {Parameter("name", std::string(name))});
}

void AndroidIOSAnalyticsManager::LogExtraCoinsGranted(int32_t coins, std::string_view packId) {
    // The level lookup is inside the guard too: if it throws, the event is lost and reported as a
    // send failure, and the caller carries on.
    AnalyticsServices::Guarded("extra_coins_granted", [&] {
        LogPrimary(
            "extra_coins_granted",
            {Parameter("coins_number", int64_t{coins}),
             Parameter("level", int64_t{PacksDataManager::GetLastAvailableGlobalLevelNumberOfPack(packId)})});
    });
}

void AndroidIOSAnalyticsManager::LogResetPack(std::string_view packId) {
    LogPrimary("reset_pack", {Parameter("pack_id", std::string(packId))});
}

void AndroidIOSAnalyticsManager::LogGiftCoinsReceived(int32_t coins) {
    LogPrimary("gift_coins_received", {Parameter("coins", int64_t{coins})});
}

// Shares its event and currency name with the word bonus report; only the item name tells the two
// apart.
void AndroidIOSAnalyticsManager::LogSpentCoinsOnLetterBonus(int32_t coins) {
    LogPrimary(Names::EVENT_SPEND_VIRTUAL_CURRENCY,
               {Parameter(Names::PARAMETER_ITEM_NAME, std::string("letter bonus")),
                Parameter(Names::PARAMETER_VIRTUAL_CURRENCY_NAME, std::string("coins")),
                Parameter(Names::PARAMETER_VALUE, int64_t{coins})});
}

void AndroidIOSAnalyticsManager::LogSpentCoinsOnWordBonus(int32_t coins) {
    LogPrimary(Names::EVENT_SPEND_VIRTUAL_CURRENCY,
               {Parameter(Names::PARAMETER_ITEM_NAME, std::string("word bonus")),
                Parameter(Names::PARAMETER_VIRTUAL_CURRENCY_NAME, std::string("coins")),
                Parameter(Names::PARAMETER_VALUE, int64_t{coins})});
}

void AndroidIOSAnalyticsManager::LogCompleteDailyGame(float seconds) {
    // The score is the time in whole seconds, cut and not rounded: 83.7 is sent as 83.
    LogPrimary(Names::EVENT_POST_SCORE, {Parameter(Names::PARAMETER_SCORE, WholeSeconds(seconds))});
}

void AndroidIOSAnalyticsManager::LogPauseDailyGame(float seconds) {
    // The time keeps its fraction here, unlike the score of a completed game: 83.5 is sent as
    // 83.5.
    LogPrimary("daily_game_paused", {Parameter("spent_time", double{seconds})});
}

// The common path of the four word reports, which differ only in `name`. The level's own
// parameters come first, then the word, converted from UTF-16 to UTF-8, and the time. The guard
// uses the event's name, so a failure while gathering is reported under it.
void AndroidIOSAnalyticsManager::LogInput(std::string_view name, const PlayedLevelData& data,
                                          int32_t levelTime, std::u16string_view word) {
    AnalyticsServices::Guarded(name, [&] {
        std::vector<AnalyticsParameter> parameters = data.AnalyticEventParam();
        parameters.push_back(Parameter("word", ToUtf8(word)));
        parameters.push_back(Parameter("level_time", int64_t{levelTime}));
        LogPrimary(name, std::move(parameters));
    });
}

// The common path of the two bonus reports: the level's parameters and the time, as in LogInput
// but with no word.
void AndroidIOSAnalyticsManager::LogLevelEvent(std::string_view name, const PlayedLevelData& data,
                                               int32_t levelTime) {
    std::vector<AnalyticsParameter> parameters = data.AnalyticEventParam();
    parameters.push_back(Parameter("level_time", int64_t{levelTime}));
    LogPrimary(name, std::move(parameters));
}

void AndroidIOSAnalyticsManager::LogInputAcceptedWord(const PlayedLevelData& data, int32_t levelTime,
                                                      std::u16string_view word) {
    LogInput("input_accepted_word", data, levelTime, word);
}

void AndroidIOSAnalyticsManager::LogInputMistake(const PlayedLevelData& data, int32_t levelTime,
                                                 std::u16string_view word) {
    LogInput("input_mistake", data, levelTime, word);
}

void AndroidIOSAnalyticsManager::LogInputLevelWord(const PlayedLevelData& data, int32_t levelTime,
                                                   std::u16string_view word) {
    LogInput("input_level_word", data, levelTime, word);
}

void AndroidIOSAnalyticsManager::LogInputLevelWordWrongPosition(const PlayedLevelData& data,
                                                                int32_t levelTime, std::u16string_view word) {
    LogInput("input_level_word_wrong_position", data, levelTime, word);
}

void AndroidIOSAnalyticsManager::LogLetterBonusUsed(const PlayedLevelData& data, int32_t levelTime) {
    LogLevelEvent("letter_bonus_used", data, levelTime);
}

void AndroidIOSAnalyticsManager::LogWordBonusUsed(const PlayedLevelData& data, int32_t levelTime) {
    LogLevelEvent("word_bonus_used", data, levelTime);
}

void AndroidIOSAnalyticsManager::LogLevelComplete(const std::vector<AnalyticsParameter>& parameters) {
    // The caller's list is copied here, because LogPrimary takes its own by value; the original
    // stays whole.
    LogPrimary("level_complete", parameters);
}

void AndroidIOSAnalyticsManager::LogLevelGenerated(const GeneratedLevelAnalyticData& data,
                                                   std::string_view previousDimens) {
    AnalyticsServices::Guarded("level_generated", [&] {
        std::vector<AnalyticsParameter> parameters = data.AnalyticEventParam();
        // The language and the scene time are read at this call and are not part of `data`. Where
        // no callback was configured, they are sent as "" and 0.
        parameters.push_back(Parameter("lang", AnalyticsServices::CurrentLanguage()));
        parameters.push_back(Parameter("prev_dimens", std::string(previousDimens)));
        parameters.push_back(
            Parameter("time_since_scene_load", WholeSeconds(AnalyticsServices::TimeSinceSceneLoad())));
        LogPrimary("level_generated", std::move(parameters));
    });
}

void AndroidIOSAnalyticsManager::LogUserRatedApp(std::string_view place) {
    LogPrimary("user_rated_app", {Parameter("from", std::string(place))});
}

void AndroidIOSAnalyticsManager::LogBatteryStatus(double initLevel, double endLevel) {
    // The difference is the charge used up, so it is positive when the level fell: from 0.75 to
    // 0.5 gives 0.25. Charging in between makes it negative.
    LogPrimary("battery_status", {Parameter("init_level", initLevel), Parameter("end_level", endLevel),
                                  Parameter("diff", initLevel - endLevel)});
}

void AndroidIOSAnalyticsManager::LogConversion(std::string_view name) {
    // Sent as a bare event, so it reaches all three backends and needs no component: "purchase"
    // becomes "conv_purchase".
    LogEvent(Joined({"conv_", name}));
}

void AndroidIOSAnalyticsManager::SetCurrentScreen(std::string_view name) {
    // Calls the backends directly, under one guard as in LogEvent. Each service has its own event
    // name for the same screen change, and a failure in any of them is reported under the primary
    // one's.
    AnalyticsServices::Guarded(Names::EVENT_SCREEN_VIEW, [name] {
        const AnalyticsManagerBackends& backends = AnalyticsServices::Get();
        backends.secondary.LogEvent("open_screen", {{"title", std::string(name)}});
        backends.engine.CustomEvent("screen", {{"open", std::string(name)}});
        backends.primary.LogEvent(Names::EVENT_SCREEN_VIEW, {Parameter(name, std::string(name))});
    });
}

}  // namespace glyphora
