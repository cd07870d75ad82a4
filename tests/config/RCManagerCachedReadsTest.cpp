/*
 * Checks the ways RCManager combines a live remote value with a copy in the preference store.
 * Cached reads store the first value they see and keep it until a reset flag is true; last-fetched
 * reads follow each successful fetch; if-fetched reads start to store after a successful fetch.
 * Each test plays several starts of the game on one store, so what an earlier start stored decides
 * what a later one answers. A copy is written by the read itself, so the place of a read between
 * two starts matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/RCManager.h"
#include "config/RemoteConfigTestSupport.h"

namespace glyphora {
namespace {

class RCManagerCachedReadsTest : public test::RemoteConfigTest {
protected:
    // A later start of the game on the same store, whose fetch brings `body`.
    void RestartWithServer(std::string_view body) { ServeAndFetch(body); }
};

TEST_F(RCManagerCachedReadsTest, TheFirstValueSeenStaysAcrossStartsUntilTheServerSetsTheResetFlag) {
    // First start without network: the default is stored on the first read.
    UseSource("file://" + (folder.Path() / "unreachable.json").string());
    InitializeAndFetch();
    ASSERT_FALSE(RCManager::IsFetched());
    EXPECT_EQ(RCManager::GetCachedString("level_manager_id"), "lm1");
    // The copy lies under the config key itself, without a prefix.
    EXPECT_EQ(store->GetString("level_manager_id"), "lm1");

    RestartWithServer(R"({"level_manager_id":"lm2"})");
    EXPECT_EQ(RCManager::GetCachedString("level_manager_id"), "lm1");

    // The flag is a config key of its own, made of the value's key and "_reset_cached". While it
    // is true, a read replaces the copy with the live value.
    RestartWithServer(R"({"level_manager_id":"lm2","level_manager_id_reset_cached":"true"})");
    EXPECT_EQ(RCManager::GetCachedString("level_manager_id"), "lm2");

    // With the flag gone, the copy refreshed last is kept.
    RestartWithServer(R"({"level_manager_id":"lm3"})");
    EXPECT_EQ(RCManager::GetCachedString("level_manager_id"), "lm2");
    EXPECT_EQ(store->GetString("level_manager_id"), "lm2");
}

TEST_F(RCManagerCachedReadsTest, EachStickyTypeKeepsItsFirstValueAndRefreshesWhileItsFlagIsTrue) {
    manager.Initialize(DependencyStatus::Available);
    // These reads come before the fetch has finished, so the defaults 0.6, 7 and false are what
    // gets stored.
    EXPECT_FLOAT_EQ(RCManager::GetCachedFloat("lm2_difficulty_per_pack_exp"), 0.6f);
    EXPECT_EQ(RCManager::GetCachedInt("exclude_duplicated_words_levels_number"), 7);
    EXPECT_FALSE(RCManager::GetCachedBool("request_gdpr_compliance"));
    // Lets the pending fetch end before the next start is played.
    FinishFetch();

    RestartWithServer(R"({"lm2_difficulty_per_pack_exp":0.9,"exclude_duplicated_words_levels_number":3,)"
                      R"("request_gdpr_compliance":true})");
    EXPECT_FLOAT_EQ(RCManager::GetCachedFloat("lm2_difficulty_per_pack_exp"), 0.6f);
    EXPECT_EQ(RCManager::GetCachedInt("exclude_duplicated_words_levels_number"), 7);
    EXPECT_FALSE(RCManager::GetCachedBool("request_gdpr_compliance"));

    // The flags are written as "1", "yes" and a JSON true, and all three count as true.
    RestartWithServer(R"({"lm2_difficulty_per_pack_exp":0.9,"lm2_difficulty_per_pack_exp_reset_cached":"1",)"
                      R"("exclude_duplicated_words_levels_number":3,)"
                      R"("exclude_duplicated_words_levels_number_reset_cached":"yes",)"
                      R"("request_gdpr_compliance":true,"request_gdpr_compliance_reset_cached":true})");
    EXPECT_FLOAT_EQ(RCManager::GetCachedFloat("lm2_difficulty_per_pack_exp"), 0.9f);
    EXPECT_EQ(RCManager::GetCachedInt("exclude_duplicated_words_levels_number"), 3);
    EXPECT_TRUE(RCManager::GetCachedBool("request_gdpr_compliance"));
    EXPECT_EQ(store->GetInt("request_gdpr_compliance"), 1) << "booleans are kept as the integers 1 and 0";
    EXPECT_TRUE(crashes.exceptions.empty());
}

TEST_F(RCManagerCachedReadsTest, OnlyAStoredOneReadsAsATrueStickyBoolean) {
    // Any non-zero test would read 2 as true; the read compares with 1 exactly.
    store->SetInt("request_gdpr_compliance", 2);
    manager.Initialize(DependencyStatus::Available);
    EXPECT_FALSE(RCManager::GetCachedBool("request_gdpr_compliance"));
    store->SetInt("request_gdpr_compliance", 1);
    EXPECT_TRUE(RCManager::GetCachedBool("request_gdpr_compliance"));
}

TEST_F(RCManagerCachedReadsTest, AStickyRealUnreadableAtItsFirstReadStoresZeroForGood) {
    // The decimal comma makes the text unreadable as a number. The read answers 0, reports one
    // exception and stores the 0 like any first value.
    ServeAndFetch(R"({"static_descriptor_correction_exp":"0,4"})");
    EXPECT_EQ(RCManager::GetCachedFloat("static_descriptor_correction_exp"), 0.0f);
    EXPECT_EQ(crashes.exceptions.size(), 1u);

    // The server now sends a readable number, but the stored 0 already counts as the first value,
    // and no reset flag is set to replace it.
    RestartWithServer(R"({"static_descriptor_correction_exp":"0.4"})");
    EXPECT_EQ(RCManager::GetCachedFloat("static_descriptor_correction_exp"), 0.0f);
    EXPECT_TRUE(store->HasKey("static_descriptor_correction_exp"));
}

TEST_F(RCManagerCachedReadsTest, AResetFlagThatIsNoBooleanKeepsTheCopyAndIsReported) {
    store->SetString("level_manager_id", "lm1");
    // "please" is no boolean, so the flag counts as not set: the copy stays "lm1" and the report
    // names the flag's key and its text.
    ServeAndFetch(R"({"level_manager_id":"lm2","level_manager_id_reset_cached":"please"})");

    EXPECT_EQ(RCManager::GetCachedString("level_manager_id"), "lm1");
    ASSERT_EQ(crashes.exceptions.size(), 1u);
    EXPECT_EQ(crashes.exceptions[0].message,
              "Can not parse for key: level_manager_id_reset_cached string value please");
}

TEST_F(RCManagerCachedReadsTest, LastFetchedReadsStoreTheLiveValueOnlyOnceAFetchSucceeded) {
    manager.Initialize(DependencyStatus::Available);
    ASSERT_FALSE(RCManager::IsFetched());
    // Before a successful fetch these reads give the empty value of their type, not the built-in
    // default, although "lm1" is available. They write nothing either.
    EXPECT_EQ(RCManager::GetLastFetchedString("level_manager_id"), "");
    EXPECT_EQ(RCManager::GetLastFetchedFloat("lm1_difficult_acceleration"), 0.0f);
    EXPECT_FALSE(RCManager::GetLastFetchedBool("enable_target_fps"));
    EXPECT_FALSE(store->HasKey("level_manager_id"));
    FinishFetch();

    ServeAndFetch(R"({"level_manager_id":"lm2"})");
    EXPECT_EQ(RCManager::GetLastFetchedString("level_manager_id"), "lm2");
    // The served body holds no such key, so after a successful fetch this is the built-in default.
    EXPECT_FLOAT_EQ(RCManager::GetLastFetchedFloat("lm1_difficult_acceleration"), 0.003f);
    EXPECT_TRUE(RCManager::GetLastFetchedBool("enable_target_fps"));
    EXPECT_EQ(store->GetString("level_manager_id"), "lm2");

    // The next start fails to fetch: the last fetched values stay.
    UseSource("ftp://127.0.0.1/config.json");
    InitializeAndFetch();
    EXPECT_EQ(RCManager::GetLastFetchedString("level_manager_id"), "lm2");
    EXPECT_TRUE(RCManager::GetLastFetchedBool("enable_target_fps"));
}

TEST_F(RCManagerCachedReadsTest, IfFetchedReadsAnswerLiveWithoutStoringUntilAFetchSucceeded) {
    manager.Initialize(DependencyStatus::Available);
    // Here the built-in default is returned, where a last-fetched read would be empty, and the
    // store stays untouched so that the default does not become the sticky value.
    EXPECT_EQ(RCManager::GetCachedStringIfFetched("level_manager_id"), "lm1");
    EXPECT_TRUE(RCManager::GetCachedBoolIfFetched("enable_target_fps"));
    EXPECT_FALSE(store->HasKey("level_manager_id"));
    EXPECT_FALSE(store->HasKey("enable_target_fps"));
    FinishFetch();

    ServeAndFetch(R"({"level_manager_id":"lm2","enable_target_fps":false})");
    // The first read after a successful fetch stores "lm2", which the next start then keeps
    // although the server sends "lm3".
    EXPECT_EQ(RCManager::GetCachedStringIfFetched("level_manager_id"), "lm2");
    EXPECT_FALSE(RCManager::GetCachedBoolIfFetched("enable_target_fps"));

    RestartWithServer(R"({"level_manager_id":"lm3","enable_target_fps":true})");
    EXPECT_EQ(RCManager::GetCachedStringIfFetched("level_manager_id"), "lm2");
    EXPECT_FALSE(RCManager::GetCachedBoolIfFetched("enable_target_fps"));

    // Resets one key alone; the stored false of enable_target_fps is left as it was, as the last
    // check shows.
    RestartWithServer(R"({"level_manager_id":"lm3","level_manager_id_reset_cached":"on"})");
    EXPECT_EQ(RCManager::GetCachedStringIfFetched("level_manager_id"), "lm3");

    // Without a fetch, a stored copy wins over the live value.
    UseSource("ftp://127.0.0.1/config.json");
    InitializeAndFetch();
    EXPECT_EQ(RCManager::GetCachedStringIfFetched("level_manager_id"), "lm3");
    EXPECT_FALSE(RCManager::GetCachedBoolIfFetched("enable_target_fps"));
}

}  // namespace
}  // namespace glyphora
