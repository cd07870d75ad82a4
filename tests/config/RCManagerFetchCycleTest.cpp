/*
 * Drives RCManager through whole fetch cycles and checks the order of what happens. Log lines,
 * starts of the dependent managers and A/B reports all land in one journal, so comparing it proves
 * both content and sequence. A test picks a source, which rebuilds the service and configures
 * RCManager anew, then calls Initialize and polls until the fetch is no longer pending. The cases
 * cover success, unusable sources, throttling, the A/B report and a dependent manager that throws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/RCManager.h"
#include "config/RemoteConfigTestSupport.h"
#include "platform/remoteconfig/FetchThrottle.h"

namespace glyphora {
namespace {

using Journal = std::vector<std::string>;

class RCManagerFetchCycleTest : public test::RemoteConfigTest {};

TEST_F(RCManagerFetchCycleTest, DefaultsComeFirstThenOneFetchAndOnlyAfterActivationTheDependentManagers) {
    UseSource(FileSource(R"({"level_manager_id":"lm2","letter_bonus_price":120})"));
    // The status passed in doesn't hold back the cycle: it is stored as given, and the fetch
    // starts all the same.
    manager.Initialize(DependencyStatus::UnavailableUpdating);

    // The defaults are in force and the fetch is under way before anything completes.
    EXPECT_EQ(journal, (Journal{"log RemoteConfig configured and ready!", "log Fetching data..."}));
    EXPECT_EQ(service->Info().lastFetchStatus, LastFetchStatus::Pending);
    EXPECT_EQ(RCManager::GetString("level_manager_id"), "lm1");
    EXPECT_EQ(RCManager::GetDependencyStatus(), DependencyStatus::UnavailableUpdating);
    EXPECT_FALSE(RCManager::IsFetched());

    // Leaves just the lines written while the fetch completes for the next comparison.
    journal.clear();
    FinishFetch();
    // The clock stands at 12:00 UTC with an offset of 3 h, hence 15:00:00. The ads line is built
    // inside the manager's start callback, so fetched=1 and lm=lm2 prove that activation came
    // first.
    EXPECT_EQ(journal, (Journal{
                           "log Fetch completed successfully!",
                           "log Remote data loaded and ready (last fetch time 2024-05-10 15:00:00).",
                           "ads init, fetched=1 lm=lm2",
                           "custom ads init",
                       }));
    EXPECT_TRUE(RCManager::IsFetched());
    EXPECT_EQ(RCManager::GetInt("letter_bonus_price", 0), 120);
    EXPECT_EQ(RCManager::GetInt("word_bonus_price", 0), 350)
        << "keys the server leaves out keep their default";
}

TEST_F(RCManagerFetchCycleTest, AFailedFetchLeavesTheDefaultsForTheProcessAndStartsNoManager) {
    struct Failure {
        const char* name;
        std::string source;
        Journal expected;
    };
    // Shared by the sources that are recognised but give no usable flat object. The unknown kind
    // of source logs the first line alone.
    const Journal error{"log Fetch encountered an error.", "log Fetch failed for unknown reason"};
    const std::vector<Failure> failures = {
        {"a missing file", "file://" + (folder.Path() / "absent.json").string(), error},
        {"an array", FileSource(R"([{"level_manager_id":"lm2"}])"), error},
        {"a nested object", FileSource(R"({"level_manager_id":{"id":"lm2"}})"), error},
        {"not JSON", FileSource("level_manager_id=lm2"), error},
        {"a source of no known kind", "ftp://127.0.0.1/config.json", {"log Fetch encountered an error."}},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        UseSource(failure.source);
        // The journal keeps growing over the loop, so each case must start from an empty one.
        journal.clear();
        InitializeAndFetch();

        Journal expected{"log RemoteConfig configured and ready!", "log Fetching data..."};
        expected.insert(expected.end(), failure.expected.begin(), failure.expected.end());
        // Comparing the whole journal also proves that no dependent manager started, since each
        // would have added a line.
        EXPECT_EQ(journal, expected);
        EXPECT_FALSE(RCManager::IsFetched());
        EXPECT_EQ(RCManager::GetString("level_manager_id"), "lm1");
        // The usable-looking "lm2" inside the array and the nested object must not leak through:
        // the value still comes from the defaults.
        EXPECT_EQ(service->GetValue("level_manager_id").source, ValueSource::Default);
    }
}

TEST_F(RCManagerFetchCycleTest, AThrottledFetchNamesTheEndOfTheThrottleInLocalTime) {
    // A request 20 s ago, with at most one a minute: the server is not asked.
    store->SetLong(FetchThrottle::LAST_FETCH_KEY,
                   std::chrono::duration_cast<std::chrono::milliseconds>(
                       (clock.UtcNow() - std::chrono::seconds(20)).time_since_epoch())
                       .count());
    // Built on the store that now holds the last request time. The throttle answers first, so no
    // server needs to listen at this address.
    UseSource("http://127.0.0.1:9/config.json", std::chrono::seconds(60));
    InitializeAndFetch();

    // 60 s minus the 20 s already passed leaves 40 s: 12:00:40 UTC, shown as 15:00:40 local time.
    EXPECT_EQ(journal,
              (Journal{"log RemoteConfig configured and ready!", "log Fetching data...",
                       "log Fetch encountered an error.", "log Fetch throttled until 2024-05-10 15:00:40"}));
    EXPECT_FALSE(RCManager::IsFetched());
}

TEST_F(RCManagerFetchCycleTest, TheABReportSendsEveryListedKeyInOrderWithItsLiveValueAndStickyCopies) {
    // The key list mixes a comma with a space, a line break, empty items and a trailing space. It
    // must still split into exactly three keys.
    UseSource(FileSource(R"({"under_ab":"level_manager_id, lm1_difficult_acceleration\r\n,,unknown_key ",)"
                         R"("level_manager_id":"lm3"})"));
    manager.Initialize(DependencyStatus::Available);
    // The level manager's first read comes before the fetch ends: its copy is the default.
    EXPECT_EQ(RCManager::GetCachedString("level_manager_id"), "lm1");
    FinishFetch();

    // The reports must be the last three lines, after the dependent managers have started.
    const Journal reports(journal.end() - 3, journal.end());
    // The value is the live one, while str keeps the copy cached before the fetch: lm3 against
    // lm1. No other copy was cached, so the remaining fields read -1000001. A key unknown to both
    // server and defaults is still reported, with an empty value.
    EXPECT_EQ(reports,
              (Journal{
                  "ab level_manager_id value=lm3 str=lm1 float=-1000001.000000 int=-1000001",
                  "ab lm1_difficult_acceleration value=0.003 str=-1000001 float=-1000001.000000 int=-1000001",
                  "ab unknown_key value= str=-1000001 float=-1000001.000000 int=-1000001",
              }));
}

TEST_F(RCManagerFetchCycleTest, NoKeyUnderTestSendsNoReport) {
    // The list is absent, empty, or made of separators alone.
    for (const char* body : {R"({})", R"({"under_ab":""})", R"({"under_ab":" ,\n"})"}) {
        SCOPED_TRACE(body);
        journal.clear();
        ServeAndFetch(body);
        // A failed fetch would send no report either, so success has to be established first.
        ASSERT_TRUE(RCManager::IsFetched());
        EXPECT_EQ(journal.back(), "custom ads init");
    }
}

TEST_F(RCManagerFetchCycleTest, ADependentManagerThatThrowsIsLoggedAndTheNextStillStarts) {
    // Replaces the fixture's dependent managers on the same service and store. It must come before
    // the fetch, whose completion starts them.
    RCManager::Configure({*service,
                          *store,
                          clock,
                          crashes,
                          analytics,
                          {[] { throw std::runtime_error("no ad network"); },
                           [this] { journal.push_back("custom ads init"); }}});
    InitializeAndFetch();

    EXPECT_NE(std::find(journal.begin(), journal.end(), "log AdsManager failed to start: no ad network"),
              journal.end());
    EXPECT_EQ(journal.back(), "custom ads init");
}

}  // namespace
}  // namespace glyphora
