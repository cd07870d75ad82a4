/*
 * Rebuilds RCManager's table of fallback remote-configuration values, in which an entry is a key
 * and a text whatever the type of the value. FillDefaults empties the table, chooses the settings
 * object that supplies links and ad configurations, then runs two passes through one
 * DefaultsWriter bound to that table. RCManager's getters parse such texts back into numbers and
 * booleans, so a default has to be written in a form that its getter's parser accepts. Several
 * keys come from RCManager's key builders, so their spelling is kept in one place.
 */
#include <string>

#include "config/ConfigValueText.h"
#include "config/KVSettings.h"
#include "config/RCManager.h"

namespace glyphora {
namespace {

// Writes defaults as the texts the service keeps: integers in decimal, booleans as "true" and "false",
// reals in the invariant form.
class DefaultsWriter {
public:
    // Binds to the caller's table instead of copying it: the table must outlive the writer, and a
    // write shows in it at once.
    explicit DefaultsWriter(RemoteConfigValues& defaults) : defaults(defaults) {}

    void Int(std::string_view key, int32_t value) { Put(key, std::to_string(value)); }
    // Int and Long give the same digits for the same number, so the width matters only to the
    // getter that later parses the text.
    void Long(std::string_view key, int64_t value) { Put(key, std::to_string(value)); }
    void Bool(std::string_view key, bool value) { Put(key, value ? "true" : "false"); }
    // std::to_string would not do for reals: it follows the C locale's decimal separator and keeps
    // six decimals, so 0.0005f would become "0.000500", or "0,000500" under a comma locale.
    void Real(std::string_view key, float value) { Put(key, InvariantText(value)); }
    // The text is taken by value, so a settings field passed here is copied and the copy moved on;
    // the table never refers back to the settings object.
    void String(std::string_view key, std::string value) { Put(key, std::move(value)); }

private:
    // The typed methods all end here. The key is copied into a string of its own, so a caller may
    // pass a temporary from a key builder: it lives until the end of the calling statement. A key
    // written twice keeps its last text.
    void Put(std::string_view key, std::string text) {
        defaults.insert_or_assign(std::string(key), std::move(text));
    }

    RemoteConfigValues& defaults;
};

void AddKeysReadByTheGame(DefaultsWriter& add, const KVSettings& settings) {
    // Level generation (sticky reads).
    add.String("level_manager_id", "lm1");
    // Where such a key is read through a GetCached getter, a new default reaches only players
    // without a stored copy, or those for whom the key's reset flag reads true; others keep the
    // value stored earlier.
    add.Real("static_descriptor_correction_exp", 0.4f);
    add.Real("words_difficulty_correction_exp", 0.75f);
    add.Real("lm1_difficult_acceleration", 0.003f);
    add.Real("lm2_difficulty_per_pack_acceleration", 0.0005f);
    add.Real("lm2_difficulty_per_pack_level_acceleration", 0.1f);
    add.Real("lm2_difficulty_per_pack_exp", 0.6f);
    add.Real("lm2_difficulty_per_pack_inside_correction_exp", 0.6f);
    add.Real("lm2_difficulty_per_pack_low_restriction", 0.02f);
    add.Int("exclude_duplicated_words_levels_number", 7);

    // Hints, rewards and rating.
    add.Int("letter_bonus_price", 100);
    add.Int("word_bonus_price", 350);
    add.Int("letter_bonus_cooldown_time", 5);
    add.Int("word_bonus_cooldown_time", 10);
    add.Int("daily_game_letter_bonus_cooldown_time", 40);
    add.Int("daily_game_word_bonus_cooldown_time", 60);
    add.Int("rewarded_video_coins_number", 60);
    add.Int("reward_button_interval", 120);
    add.Int("reward_button_duration", 45);
    add.Int("reward_button_reward", 80);
    add.Bool("rate_motivation_allowed", false);
    add.Int("rate_motivation_days_played_sequence", 3);
    // "rate_motivation_solved_packs_number" has no default: it reads as 0.
    add.Int("rate_motivation_coins_number", 30);

    // First start, device, consent.
    add.Real("start_music_volume", 0.0f);
    add.Bool("need_show_first_tutorial_on_first_start", false);
    add.Bool("need_show_main_screen_tutorial_on_first_start", false);
    add.Long("standardul_performance_time", 1800000);
    add.Int("battery_examinator_limit", 1200);
    add.Bool("request_gdpr_compliance", false);

    // Links and keys from the settings asset.
    add.String("privacy_policy_link", settings.privacyPolicyUrl);
    add.String("share_link", settings.universalGameUrl);
    add.String("google_play_url", settings.androidGameUrl);
    add.String("app_store_url", settings.iOSGameUrl);
    add.String("android_developer_url", settings.androidDeveloperUrl);
    add.String("support_email", settings.supportEmail);
    add.String("applovin_max_sdk_key", settings.adMediationSdkKey);
    add.String(RCManager::AdConfigKey(RCManager::ANDROID_PREFIX), settings.adConfigAndroid);

    // Ad display policy.
    add.Int("promo_show_first_interstitial_delay", 20);
    add.String("disabled_placements", "");
    add.Bool("take_break_after_rv", false);
    add.Int("reset_int_timer_after_rv_to", 40);
    add.Int("promo_show_max_videos_session", 1000000);
    add.Int("promo_show_max_videos_on_day", 1000000);
    // Registered as an integer, read as a real.
    add.Int("mediation_avg_sma_length", 9);
    // The key builder inserts the ad type's name and lower-cases the result, so INTERSTITIAL gives
    // "mediation_sma_interstitial_modifier_index". An ad type added later needs its own entry here
    // and in the percent group below.
    add.Int(RCManager::GetMediationSMAModifierIndexKey(AdType::INTERSTITIAL), 50);
    add.Int(RCManager::GetMediationSMAModifierIndexKey(AdType::REWARDED_VIDEO), 50);
    add.Int(RCManager::GetMediationSMAModifierIndexKey(AdType::BANNER), 100);
    add.Int(RCManager::GetMediationSMAModifierIndexKey(AdType::MREC), 100);
    add.Real(RCManager::GetMediationSMAModifierPercentKey(AdType::INTERSTITIAL), 0.6f);
    add.Real(RCManager::GetMediationSMAModifierPercentKey(AdType::REWARDED_VIDEO), 0.6f);
    add.Real(RCManager::GetMediationSMAModifierPercentKey(AdType::BANNER), 0.75f);
    add.Real(RCManager::GetMediationSMAModifierPercentKey(AdType::MREC), 0.65f);
    // "under_ab" has no default: nothing is under test unless the server says so.
}

// Registered so that the service and the A/B report see them, though no feature of this game reads them.
void AddKeysReadByNoFeature(DefaultsWriter& add, const KVSettings& settings) {
    // With the Android entry of the other function, these give each platform prefix its own
    // "_ad_config" key, so the table is filled the same way whichever platform is running.
    add.String(RCManager::AdConfigKey(RCManager::IOS_PREFIX), settings.adConfigIOS);
    add.String(RCManager::AdConfigKey(RCManager::WEB_PREFIX), settings.adConfigWebGL);
    add.String("devices_to_exclude_from_ads", "");
    add.String("terms_of_use", settings.termsOfUseUrl);
    add.String("ios_developer_url", settings.iOSDeveloperUrl);
    add.Int("report_banner_c_ad_rev_appmetrica_days", 8);
    // The argument picks between two fixed keys: true gives "promo_placements", false
    // "low_performance_promo_placements". Both are registered because the device class is not
    // known here.
    add.String(RCManager::GetPromoPlacements(true), "");
    add.String(RCManager::GetPromoPlacements(false), "");
    add.String("promo_disable_networks", "");
    add.Int("promo_show_interstitial_time_frequency", 100);
    add.Int("rate_starts_amount", 2);
    add.Int("rate_seconds_from_start", 0);
    add.Bool("rate_only_if_like", false);
    add.Int("rate_motivation_solved_levels_number", 10);
    add.Int("push_interval", 1440);
    // The key is "balance_en". No other language code gets a balance default in this table.
    add.String(RCManager::BalanceKey("en"), "hard_3");
    add.String("dm_average_word_times", "{}");
    add.Real("dm_coefficient_range", 2.0f);
    add.Real("dm_slow_letter_input_speed", 0.35f);
    add.Real("dm_fast_letter_input_speed", 0.2f);
    add.Bool("enable_target_fps", true);
    add.Int("target_fps_value", 45);
    add.Int("cooldown_lvls_time", 1);
    add.Int("cooldown_trnm_time", 30);
    add.Int("cooldown_mlt_time", 30);
    add.Int("energy_max_number", 10);
    add.Int("energy_recovery_time", 900);
    add.Int("energy_premium_recovery_time", 600);
    add.Int("multiplayer_games_for_season_reward", 3);
    add.Int("multiplayer_winning_streak", 3);
    add.Int("intrigue_length", 15);
    add.Int("duel_mode_energy_price", 2);
    add.Bool("duel_lock_letters", true);
    add.Int("duel_round_time", 120);
    add.Int("duel_words_number_avg", 12);
    add.Int("duel_words_number_plus", 5);
    add.Real("duel_words_number_rank_factor", 1.7f);
    add.Real("difficulty_min_rank_factor", 0.85f);
    add.Real("difficulty_first_game_factor", 0.75f);
    add.Real("difficulty_second_game_factor", 0.92f);
    add.Real("adaptation_to_player_percent", 1.0f);
    add.Bool("log_ping", false);
    add.Real("ping_interval", 2.0f);
    add.String("func_server_url_template", settings.funcServerUrlTemplate);
    add.Bool("show_top_banner_game", false);
    add.Bool("show_top_banner_tournament", false);
    add.Bool("show_top_banner_duel", false);
    add.Bool("show_banner_only_for_new_users", true);
}

}  // namespace

// Replaces the whole table, so values put into it by other means are lost. Running it again with
// unchanged settings gives the same content.
void RCManager::FillDefaults() {
    // Both passes only add or overwrite; without this step a key they do not write would survive
    // from an earlier fill.
    defaults.clear();
    const KVSettings* found = KVSettings::InstanceOrLogMissing();
    // Stands in when no settings instance is found. It is declared at function scope because the
    // reference below may bind to it and must stay valid through both passes.
    const KVSettings builtIn;
    const KVSettings& settings = found != nullptr ? *found : builtIn;
    DefaultsWriter add(defaults);
    // The order matters only for a key written by both passes: the second text would replace the
    // first.
    AddKeysReadByTheGame(add, settings);
    AddKeysReadByNoFeature(add, settings);
}

}  // namespace glyphora
