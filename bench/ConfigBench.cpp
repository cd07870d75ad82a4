/*
 * Times one pass over a fixed list of remote config keys, read through the static getters of
 * RCManager. A fixture first configures the manager with an in-memory store, a manual clock and
 * silent analytics, then adds it to a node of a private world and initialises it. The timed loop
 * never touches the fixture by name, yet depends on it: the static reads answer from what its
 * constructor set up, so it has to live as long as the loop. Keys are grouped by getter, because
 * each type, and the cached variants, go through a separate call.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "config/RCManager.h"
#include "config/RemoteConfigAnalytics.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/time/ManualClock.h"
#include "platform/analytics/RecordingAnalytics.h"
#include "platform/http/HttpClient.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/store/PreferenceStore.h"

namespace glyphora {
namespace {

// Fills the analytics parameter of Configure and drops each report, so that no reporting work is
// added to the timed reads.
class NoAnalytics final : public RemoteConfigAnalytics {
public:
    void LogUndedAB(std::string_view, std::string_view, std::string_view, float, int32_t) override {}
};

// RCManager with its defaults registered, as after Initialize; the fetch never ends, so every read
// answers its default. The sticky copies live in an in-memory store and are written by the first round.
class ConfiguredManager {
public:
    ConfiguredManager() {
        // Configure comes before the behaviour is created and initialised, so the services are in
        // place when Initialize runs.
        RCManager::Configure({service, *store, clock, crashes, analytics, {}});
        // Initialize is called directly with the Available status, so the benchmark does not have
        // to run frames or wait for a dependency check.
        world.CreateNode("FirebaseManagers")
            .AddBehaviour<RCManager>()
            .Initialize(DependencyStatus::Available);
    }

private:
    // The declaration order is part of the design. The service is built from `http` and `*store`,
    // and the world from `clock`, so those must come first. Destruction runs in reverse: the world
    // goes first, while the service, store and clock it was set up with still exist.
    ManualClock clock;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInMemory();
    HttpClient http;
    RemoteConfigService service{RemoteConfigSettings{"file:///nonexistent/rc.json"}, http, *store};
    RecordingCrashReporter crashes;
    NoAnalytics analytics;
    World world{clock};
};

// Every key the game reads, once, with the read its consumer uses.
void ReadEveryKeyOnce(benchmark::State& state) {
    // Built for its side effects on RCManager and outside the loop, so the setup is not timed.
    const ConfiguredManager manager;
    for (auto _ : state) {
        // One iteration makes 54 reads: 9 through the cached getters (this string and eight
        // floats), then 23 ints, 6 floats, 5 bools, 1 long and 10 strings. Divide the reported
        // time by 54 for the mean cost of a read: 5,400 ns an iteration would be 100 ns each.
        // Adding a key changes that divisor and makes older results incomparable.
        benchmark::DoNotOptimize(RCManager::GetCachedString("level_manager_id"));
        for (const char* key :
             {"static_descriptor_correction_exp", "words_difficulty_correction_exp",
              "lm1_difficult_acceleration", "lm2_difficulty_per_pack_acceleration",
              "lm2_difficulty_per_pack_level_acceleration", "lm2_difficulty_per_pack_exp",
              "lm2_difficulty_per_pack_inside_correction_exp", "lm2_difficulty_per_pack_low_restriction"}) {
            benchmark::DoNotOptimize(RCManager::GetCachedFloat(key));
        }
        for (const char* key : {"exclude_duplicated_words_levels_number",
                                "letter_bonus_price",
                                "word_bonus_price",
                                "letter_bonus_cooldown_time",
                                "word_bonus_cooldown_time",
                                "daily_game_letter_bonus_cooldown_time",
                                "daily_game_word_bonus_cooldown_time",
                                "rewarded_video_coins_number",
                                "reward_button_interval",
                                "reward_button_duration",
                                "reward_button_reward",
                                "rate_motivation_days_played_sequence",
                                "rate_motivation_solved_packs_number",
                                "rate_motivation_coins_number",
                                "battery_examinator_limit",
                                "promo_show_first_interstitial_delay",
                                "reset_int_timer_after_rv_to",
                                "promo_show_max_videos_session",
                                "promo_show_max_videos_on_day",
                                "mediation_sma_interstitial_modifier_index",
                                "mediation_sma_rewarded_video_modifier_index",
                                "mediation_sma_banner_modifier_index",
                                "mediation_sma_mrec_modifier_index"}) {
            // DoNotOptimize keeps the compiler from dropping a read whose result nobody uses.
            benchmark::DoNotOptimize(RCManager::GetInt(key, 0));
        }
        for (const char* key :
             {"start_music_volume", "mediation_avg_sma_length", "mediation_sma_interstitial_modifier_percent",
              "mediation_sma_rewarded_video_modifier_percent", "mediation_sma_banner_modifier_percent",
              "mediation_sma_mrec_modifier_percent"}) {
            benchmark::DoNotOptimize(RCManager::GetFloat(key));
        }
        for (const char* key : {"rate_motivation_allowed", "need_show_first_tutorial_on_first_start",
                                "need_show_main_screen_tutorial_on_first_start", "request_gdpr_compliance",
                                "take_break_after_rv"}) {
            benchmark::DoNotOptimize(RCManager::GetBool(key));
        }
        benchmark::DoNotOptimize(RCManager::GetLong("standardul_performance_time"));
        for (const char* key : {"privacy_policy_link", "share_link", "google_play_url", "app_store_url",
                                "android_developer_url", "support_email", "applovin_max_sdk_key",
                                "andr_ad_config", "disabled_placements", "under_ab"}) {
            benchmark::DoNotOptimize(RCManager::GetString(key));
        }
    }
}
// Nine repetitions, an odd number, make the reported median one of the measured values and not the
// mean of two.
BENCHMARK(ReadEveryKeyOnce)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace glyphora
