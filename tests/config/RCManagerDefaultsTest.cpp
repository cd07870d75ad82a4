/*
 * Checks the key names RCManager builds and the values its keys hold once defaults are registered.
 * The tests that read values share a fixture whose constructor has already configured RCManager on
 * a fresh service, so Initialize is the step that turns empty reads into defaults. None of them
 * completes the fetch that Initialize starts, and the fixture's source is an empty object, so the
 * values read are the registered defaults. Defaults come from two places, fixed texts and the
 * settings asset, and the last test takes the asset away to show which keys depend on it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/KVSettings.h"
#include "config/RCManager.h"
#include "config/RemoteConfigTestSupport.h"

namespace glyphora {
namespace {

class RCManagerDefaultsTest : public test::RemoteConfigTest {};

// A plain TEST without the fixture: these names are built without a configured service.
TEST(RCManagerKeyNames, DerivedNamesFollowTheirPatterns) {
    // Each pair is the built name, then the expected one. In GetPromoPlacements, true selects the
    // plain name and false the low_performance one.
    const std::vector<std::pair<std::string, std::string>> names = {
        {RCManager::ResetCachedKey("level_manager_id"), "level_manager_id_reset_cached"},
        {RCManager::GetMediationSMAModifierIndexKey(AdType::INTERSTITIAL),
         "mediation_sma_interstitial_modifier_index"},
        {RCManager::GetMediationSMAModifierIndexKey(AdType::REWARDED_VIDEO),
         "mediation_sma_rewarded_video_modifier_index"},
        {RCManager::GetMediationSMAModifierPercentKey(AdType::BANNER),
         "mediation_sma_banner_modifier_percent"},
        {RCManager::GetMediationSMAModifierPercentKey(AdType::MREC), "mediation_sma_mrec_modifier_percent"},
        {RCManager::AdConfigKey(RCManager::RUNNING_PLATFORM_PREFIX), "andr_ad_config"},
        {RCManager::AdConfigKey(RCManager::WEB_PREFIX), "web_ad_config"},
        {std::string(RCManager::GetPromoPlacements(true)), "promo_placements"},
        {std::string(RCManager::GetPromoPlacements(false)), "low_performance_promo_placements"},
        {RCManager::BalanceKey("pt-BR"), "balance_pt-BR"},
    };
    for (const auto& [built, expected] : names) {
        EXPECT_EQ(built, expected);
    }
}

TEST_F(RCManagerDefaultsTest, EveryKeyReadsEmptyBeforeInitializeAndItsDefaultAfter) {
    EXPECT_EQ(RCManager::GetString("level_manager_id"), "");
    EXPECT_EQ(RCManager::GetInt("word_bonus_price", -1), -1);

    // Registers the defaults before it returns, so the reads below need no polling.
    manager.Initialize(DependencyStatus::Available);
    EXPECT_EQ(RCManager::GetString("level_manager_id"), "lm1");
    EXPECT_EQ(RCManager::GetString("balance_en"), "hard_3");
    EXPECT_EQ(RCManager::GetString("dm_average_word_times"), "{}");
    // The fallback -1 differs from the default, so an unregistered key would show up as -1 instead
    // of 350.
    EXPECT_EQ(RCManager::GetInt("word_bonus_price", -1), 350);
    EXPECT_EQ(RCManager::GetInt("push_interval", -1), 1440);
    EXPECT_EQ(RCManager::GetInt(RCManager::GetMediationSMAModifierIndexKey(AdType::BANNER), -1), 100);
    EXPECT_EQ(RCManager::GetLong("standardul_performance_time"), 1800000);
    EXPECT_FLOAT_EQ(RCManager::GetFloat("mediation_avg_sma_length"), 9.0f)
        << "an integer default read as a real";
    EXPECT_FLOAT_EQ(RCManager::GetFloat(RCManager::GetMediationSMAModifierPercentKey(AdType::MREC)), 0.65f);
    EXPECT_FLOAT_EQ(RCManager::GetFloat("duel_words_number_rank_factor"), 1.7f);
    EXPECT_TRUE(RCManager::GetBool("enable_target_fps"));
    EXPECT_TRUE(RCManager::GetBool("show_banner_only_for_new_users"));
    EXPECT_FALSE(RCManager::GetBool("rate_motivation_allowed"));
    // GetFloat and GetBool report a text they can't parse, so an empty list shows that the
    // defaults read above suit their types.
    EXPECT_TRUE(crashes.exceptions.empty());

    // Defaults are registered as the texts a server would send: invariant reals, words for booleans.
    EXPECT_EQ(RCManager::GetString("lm1_difficult_acceleration"), "0.003");
    EXPECT_EQ(RCManager::GetString("lm2_difficulty_per_pack_acceleration"), "0.0005");
    EXPECT_EQ(RCManager::GetString("dm_coefficient_range"), "2");
    EXPECT_EQ(RCManager::GetString("take_break_after_rv"), "false");

    // Keys without a default.
    for (const char* key : {"rate_motivation_solved_packs_number", "under_ab", "share_game_url_text"}) {
        // An unregistered key and one registered with an empty text both read as "". The source
        // tells them apart: Static here, Default for a registered key.
        EXPECT_EQ(service->GetValue(key).source, ValueSource::Static) << key;
    }
    EXPECT_EQ(RCManager::GetInt("rate_motivation_solved_packs_number", 0), 0);
}

TEST_F(RCManagerDefaultsTest, LinkKeyAndAdConfigurationDefaultsComeFromTheSettingsAsset) {
    const KVSettings* settings = KVSettings::Instance();
    ASSERT_NE(settings, nullptr);
    manager.Initialize(DependencyStatus::Available);

    const std::vector<std::pair<const char*, std::string>> fromSettings = {
        {"privacy_policy_link", settings->privacyPolicyUrl},
        {"share_link", settings->universalGameUrl},
        {"google_play_url", settings->androidGameUrl},
        {"app_store_url", settings->iOSGameUrl},
        {"android_developer_url", settings->androidDeveloperUrl},
        {"ios_developer_url", settings->iOSDeveloperUrl},
        {"support_email", settings->supportEmail},
        {"terms_of_use", settings->termsOfUseUrl},
        {"applovin_max_sdk_key", settings->adMediationSdkKey},
        {"func_server_url_template", settings->funcServerUrlTemplate},
        {"andr_ad_config", settings->adConfigAndroid},
        {"ios_ad_config", settings->adConfigIOS},
        {"web_ad_config", settings->adConfigWebGL},
    };
    for (const auto& [key, value] : fromSettings) {
        // An unregistered key also reads as "", so an empty setting would let the comparison below
        // pass without proving anything.
        EXPECT_FALSE(value.empty()) << key << ": the shipped settings fill every default";
        EXPECT_EQ(RCManager::GetString(key), value) << key;
    }

    // The rule book keeps the member order of its JSON form.
    const auto adConfig = nlohmann::ordered_json::parse(RCManager::GetString("andr_ad_config"));
    // ordered_json keeps the order of the text, whereas plain nlohmann::json sorts its keys and
    // would hide a changed order.
    EXPECT_EQ(adConfig.begin().key(), "adUnitCeilings");
    EXPECT_EQ(adConfig["adUnitCeilings"][0].begin().key(), "adUnit");
}

TEST_F(RCManagerDefaultsTest, WithoutTheSettingsAssetTheLinksAreEmptyAndTheRestStillRegisters) {
    // The temporary folder holds no settings asset. The swap must precede Initialize, which takes
    // the defaults from the settings, and the fixture constructor restores the shipped reader for
    // the next test.
    KVSettings::UsePackageReader(PackageReader(folder.Path()));
    manager.Initialize(DependencyStatus::Available);

    EXPECT_NE(std::find(journal.begin(), journal.end(), "log The settings file is not found!"),
              journal.end());
    EXPECT_EQ(RCManager::GetString("privacy_policy_link"), "");
    // The link is registered with an empty text rather than skipped, hence Default and not Static.
    EXPECT_EQ(service->GetValue("privacy_policy_link").source, ValueSource::Default);
    // The ad configuration falls back to a constant of its own, not to "" as the links do.
    EXPECT_EQ(RCManager::GetString("andr_ad_config"), KVSettings::EMPTY_AD_CONFIG);
    EXPECT_EQ(RCManager::GetString("level_manager_id"), "lm1");
}

}  // namespace
}  // namespace glyphora
