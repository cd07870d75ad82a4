/*
 * Runs the remote configuration service against local files and a loopback HTTP server. The usual
 * path is to build a service from a source, fetch, let polling deliver the completion, activate,
 * and then read values by key. Services made in one test share its preference store, HTTP client
 * and hand-set clock, so a second service can play the part of a restarted program. The failure
 * tests check the reported reason and what stays unchanged.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"
#include "platform/http/HttpTestSupport.h"
#include "platform/http/LoopbackHttpServer.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/StoreTestSupport.h"

namespace glyphora {
namespace {

using namespace std::chrono_literals;
using testing::CannedResponse;
using testing::LogCapture;
using testing::LoopbackHttpServer;
using testing::PollUntil;
using testing::TemporaryFolder;
using testing::WriteBytes;
using TimePoint = std::chrono::system_clock::time_point;

// Kept small so that a test body can pass the limit with a few kilobytes of filler.
constexpr size_t BODY_LIMIT = 4096;
// Holds a string, an integer, a decimal with a trailing zero and a boolean, so that a test can see
// whether each comes back as the text that was written.
const std::string GOOD_BODY =
    R"({"level_manager_id":"lm2","letter_bonus_price":120,"start_music_volume":0.50,)"
    R"("request_gdpr_compliance":true})";

// Gives each test its own folder, store, client and clock. Services are locals of the test body,
// so they are destroyed before these members.
class RemoteConfigServiceTest : public ::testing::Test {
protected:
    // The default interval of zero leaves fetches unthrottled. The clock is a lambda that reads
    // the fixture's time at each call, so a test moves time for an existing service by assigning
    // to it. The short time-outs keep the slow-server case quick.
    std::unique_ptr<RemoteConfigService> Service(std::string source, std::chrono::seconds interval = 0s) {
        RemoteConfigSettings settings;
        settings.source = std::move(source);
        settings.minimumFetchInterval = interval;
        settings.limits.connectTimeout = 300ms;
        settings.limits.totalTimeout = 300ms;
        settings.limits.maxBodyBytes = BODY_LIMIT;
        return std::make_unique<RemoteConfigService>(settings, http, *store, [this] { return now; });
    }

    // Always writes to the same path, so a later call replaces the body that an earlier source
    // points to.
    std::string FileSource(std::string_view body) {
        const auto file = folder.Path() / "config.json";
        WriteBytes(file, body);
        return "file://" + file.string();
    }

    // Fetches and runs both hand-back queues until the completion came.
    std::optional<FetchTaskResult> Fetch(RemoteConfigService& service) {
        // Stays empty if polling gives up, which equals neither Succeeded nor Failed, so the
        // caller's comparison fails as well.
        std::optional<FetchTaskResult> result;
        service.FetchAsync([&](FetchTaskResult outcome) {
            EXPECT_FALSE(result.has_value()) << "a completion runs once";
            result = outcome;
        });
        EXPECT_FALSE(result.has_value()) << "a completion never runs inside FetchAsync";
        PollUntil(
            [&] {
                // An HTTP answer gets through with this poll alone, as the joining test shows.
                // Polling both lets the helper serve file sources too.
                http.Poll();
                service.Poll();
            },
            [&] { return result.has_value(); });
        return result;
    }

    TemporaryFolder folder;
    // Shared by all services of one test, which is how a fetch time outlives the service that
    // recorded it.
    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInMemory();
    HttpClient http;
    // A fixed start of 20,000 whole days after the epoch. Being a whole number of hours, it loses
    // nothing when it is converted to milliseconds.
    TimePoint now = TimePoint(std::chrono::hours(480'000));
};

void ExpectFailure(const RemoteConfigService& service, FetchFailureReason reason) {
    EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(service.Info().lastFetchFailureReason, reason);
}

TEST_F(RemoteConfigServiceTest, FetchedValuesAreTextsThatShowOnlyAfterActivation) {
    const auto service = Service(FileSource(GOOD_BODY));
    // One key is also in the fetched body and the other is not, so activation has to replace the
    // first and keep the second.
    service->SetDefaults({{"level_manager_id", "lm1"}, {"word_bonus_price", "350"}});
    EXPECT_EQ(service->Info().lastFetchStatus, LastFetchStatus::Pending);

    EXPECT_EQ(Fetch(*service), FetchTaskResult::Succeeded);
    EXPECT_EQ(service->Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(service->Info().lastFetchFailureReason, FetchFailureReason::None);
    EXPECT_EQ(service->Info().fetchTime, now);
    // The fetched body already says lm2, but until activation the default still answers, and a key
    // found only in the body counts as unknown.
    EXPECT_EQ(service->GetValue("level_manager_id").text, "lm1");
    EXPECT_EQ(service->GetValue("level_manager_id").source, ValueSource::Default);
    EXPECT_EQ(service->GetValue("letter_bonus_price").source, ValueSource::Static);

    EXPECT_TRUE(service->ActivateFetched());
    EXPECT_FALSE(service->ActivateFetched()) << "nothing new was fetched";
    // Covers all three origins: fetched keys win over defaults, a default shows where nothing was
    // fetched, and a key known to neither gives an empty text. The 0.50 keeps its last zero, so it
    // did not pass through a number type.
    const std::vector<std::tuple<const char*, const char*, ValueSource>> expected = {
        {"level_manager_id", "lm2", ValueSource::Remote},
        {"letter_bonus_price", "120", ValueSource::Remote},
        {"start_music_volume", "0.50", ValueSource::Remote},
        {"request_gdpr_compliance", "true", ValueSource::Remote},
        {"word_bonus_price", "350", ValueSource::Default},
        {"share_link", "", ValueSource::Static},
    };
    for (const auto& [key, text, source] : expected) {
        EXPECT_EQ(service->GetValue(key).text, text) << key;
        EXPECT_EQ(service->GetValue(key).source, source) << key;
    }
    // Fetched and default keys appear together in alphabetical order. The key that both have is
    // listed once, and share_link is absent although it was asked for above.
    EXPECT_EQ(service->Keys(),
              (std::vector<std::string>{"letter_bonus_price", "level_manager_id", "request_gdpr_compliance",
                                        "start_music_volume", "word_bonus_price"}));
}

TEST_F(RemoteConfigServiceTest, ABodyThatIsNotAFlatObjectOfScalarsFailsTheFetch) {
    // These are blank bodies, top-level values that are not objects, broken syntax, members that
    // are not scalars, a byte that is never valid in UTF-8, and a body one byte past the limit.
    const std::vector<std::string> bodies = {
        "",
        " \n",
        "[]",
        R"([{"a":"1"}])",
        R"("text")",
        "42",
        "null",
        "not json",
        R"({"a":"1"} trailing)",
        R"({"a":"1",})",
        R"({"a":{"b":"1"}})",
        R"({"a":["1"]})",
        R"({"a":null})",
        "{\"a\":\"\xff\"}",
        std::string(BODY_LIMIT + 1, ' '),
    };
    for (const std::string& body : bodies) {
        // Cut to 40 characters so that the body of 4097 spaces does not flood a failure message.
        SCOPED_TRACE(body.substr(0, 40));
        LogCapture log;
        const auto service = Service(FileSource(body));

        EXPECT_EQ(Fetch(*service), FetchTaskResult::Failed);
        ExpectFailure(*service, FetchFailureReason::Error);
        EXPECT_FALSE(service->ActivateFetched());
        EXPECT_TRUE(log.Has(PlatformLogLevel::Warning, "Remote configuration fetch from file://"));
    }
}

TEST_F(RemoteConfigServiceTest, AFailedFetchLeavesTheActiveValuesAndTheLastFetchTime) {
    const std::string source = FileSource(GOOD_BODY);
    const auto service = Service(source);
    ASSERT_EQ(Fetch(*service), FetchTaskResult::Succeeded);
    ASSERT_TRUE(service->ActivateFetched());
    const TimePoint firstFetch = now;

    // Moves the clock so that a fetch time wrongly updated by the failure would differ from the
    // first one.
    now += 1h;
    WriteBytes(source.substr(7), "[]");
    EXPECT_EQ(Fetch(*service), FetchTaskResult::Failed);
    EXPECT_FALSE(service->ActivateFetched());
    EXPECT_EQ(service->GetValue("level_manager_id").text, "lm2");
    EXPECT_EQ(service->Info().fetchTime, firstFetch);
}

TEST_F(RemoteConfigServiceTest, AFileThatCannotBeReadFailsTheFetch) {
    // The second path exists but is a folder, so opening or reading it as a file has to fail as
    // well.
    for (const auto& path : {folder.Path() / "absent.json", folder.Path()}) {
        SCOPED_TRACE(path);
        LogCapture log;
        const auto service = Service("file://" + path.string());

        EXPECT_EQ(Fetch(*service), FetchTaskResult::Failed);
        ExpectFailure(*service, FetchFailureReason::Error);
        EXPECT_TRUE(log.Has(PlatformLogLevel::Warning, "Remote configuration fetch from file://"));
    }
}

TEST_F(RemoteConfigServiceTest, TheBundledFileFetchesSuccessfully) {
    const char* assets = std::getenv("GLYPHORA_ASSETS");
    // Stops the test here, since building a std::string from a null pointer below would be
    // undefined.
    ASSERT_NE(assets, nullptr) << "the test runner sets GLYPHORA_ASSETS";
    const auto service = Service("file://" + std::string(assets) + "/remote-config/default.json");

    EXPECT_EQ(Fetch(*service), FetchTaskResult::Succeeded);
    EXPECT_TRUE(service->ActivateFetched());
}

TEST_F(RemoteConfigServiceTest, ASourceOfAnotherKindFailsForAnotherReason) {
    for (const char* source : {"", "ftp://127.0.0.1/config.json", "config.json", "/etc/config.json"}) {
        SCOPED_TRACE(source);
        const auto service = Service(source);
        EXPECT_EQ(Fetch(*service), FetchTaskResult::Failed);
        ExpectFailure(*service, FetchFailureReason::Other);
    }
}

TEST_F(RemoteConfigServiceTest, AnHttpFetchSucceedsOnlyWithAFlatObjectInATimelyAnswer) {
    // The body past the limit is valid JSON of 4104 bytes, so size alone must reject it. The slow
    // answer takes 3 s against a time-out of 300 ms.
    const std::vector<std::pair<const char*, CannedResponse>> cases = {
        {"a configuration", CannedResponse(200, GOOD_BODY)},
        {"a server error", CannedResponse(500, GOOD_BODY)},
        {"a missing page", CannedResponse(404, "{}")},
        {"a body that is not JSON", CannedResponse(200, "<html>maintenance</html>")},
        {"a body past the limit", CannedResponse(200, "{\"a\":\"" + std::string(BODY_LIMIT, 'x') + "\"}")},
        {"a server slower than the time-out", CannedResponse(200, GOOD_BODY).After(3s)},
    };
    for (const auto& [name, canned] : cases) {
        SCOPED_TRACE(name);
        // The loop variable refers to the element itself, so comparing addresses picks out the
        // first case, the only one that may succeed.
        const bool good = &canned == &cases.front().second;
        LogCapture log;
        LoopbackHttpServer server;
        server.Route("/config.json", canned);
        const auto service = Service(server.Url("/config.json?key=SECRET"));

        EXPECT_EQ(Fetch(*service), good ? FetchTaskResult::Succeeded : FetchTaskResult::Failed);
        EXPECT_EQ(service->ActivateFetched(), good);
        EXPECT_EQ(service->GetValue("level_manager_id").text, good ? "lm2" : "");
        if (!good) {
            ExpectFailure(*service, FetchFailureReason::Error);
            // The text expects " failed: " straight after the path, so the query with its key must
            // have been cut from the logged address.
            EXPECT_TRUE(log.AnyContains(server.Url("/config.json failed: ")));
            EXPECT_FALSE(log.AnyContains("SECRET"));
        }
    }
}

TEST_F(RemoteConfigServiceTest, AnHttpSourceAskedAgainWithinTheIntervalIsThrottledAcrossRestarts) {
    LoopbackHttpServer server;
    server.Route("/config.json", CannedResponse(200, GOOD_BODY));
    const TimePoint first = now;
    // The service is a temporary that is gone after this statement. Only the shared store can tell
    // the next one when the last fetch took place.
    ASSERT_EQ(Fetch(*Service(server.Url("/config.json"), 1h)), FetchTaskResult::Succeeded);

    // One minute short of the hour is refused, and the request count stays at 1 because the
    // refusal comes before anything is sent.
    now = first + 59min;
    const auto restarted = Service(server.Url("/config.json"), 1h);
    EXPECT_EQ(Fetch(*restarted), FetchTaskResult::Failed);
    ExpectFailure(*restarted, FetchFailureReason::Throttled);
    EXPECT_EQ(restarted->Info().throttledEndTime, first + 1h);
    EXPECT_EQ(server.RequestCount("/config.json"), 1);

    // The end of the interval is already open: at exactly one hour the fetch goes out.
    now = first + 1h;
    EXPECT_EQ(Fetch(*restarted), FetchTaskResult::Succeeded);
    EXPECT_EQ(restarted->Info().throttledEndTime, std::nullopt);
    EXPECT_EQ(server.RequestCount("/config.json"), 2);

    now = first - 24h;  // the clock was set back: the stored time must not lock fetching out for a day
    // The last success was at first + 1h, so the clock now stands 25 hours before it, and the
    // fetch is still let through.
    EXPECT_EQ(Fetch(*restarted), FetchTaskResult::Succeeded);
    EXPECT_EQ(server.RequestCount("/config.json"), 3);
}

TEST_F(RemoteConfigServiceTest, AZeroIntervalAndTheBundledFileAreNeverThrottled) {
    LoopbackHttpServer server;
    server.Route("/config.json", CannedResponse(200, GOOD_BODY));
    const auto overHttp = Service(server.Url("/config.json"), 0s);
    EXPECT_EQ(Fetch(*overHttp), FetchTaskResult::Succeeded);
    EXPECT_EQ(Fetch(*overHttp), FetchTaskResult::Succeeded);
    EXPECT_EQ(server.RequestCount("/config.json"), 2);

    const auto fromFile = Service(FileSource(GOOD_BODY), 24h);
    // Records a fetch at this very moment, in milliseconds since the epoch. With an interval of 24
    // hours that would hold back an HTTP source, but a file source ignores it.
    store->SetLong(FetchThrottle::LAST_FETCH_KEY,
                   std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count());
    EXPECT_EQ(Fetch(*fromFile), FetchTaskResult::Succeeded);
    EXPECT_EQ(Fetch(*fromFile), FetchTaskResult::Succeeded);
}

TEST_F(RemoteConfigServiceTest, AFetchCalledWhileOneRunsJoinsIt) {
    LoopbackHttpServer server;
    // The delay keeps the first fetch running while the second is called, yet stays well under the
    // 300 ms time-out.
    server.Route("/config.json", CannedResponse(200, GOOD_BODY).After(50ms));
    const auto service = Service(server.Url("/config.json"));
    std::vector<FetchTaskResult> results;
    service->FetchAsync([&](FetchTaskResult result) { results.push_back(result); });
    service->FetchAsync([&](FetchTaskResult result) { results.push_back(result); });
    EXPECT_EQ(service->Info().lastFetchStatus, LastFetchStatus::Pending);

    // Both completions must run, although the server sees a single request.
    ASSERT_TRUE(PollUntil([&] { http.Poll(); }, [&] { return results.size() == 2; }));
    EXPECT_EQ(results, (std::vector{FetchTaskResult::Succeeded, FetchTaskResult::Succeeded}));
    EXPECT_EQ(server.RequestCount("/config.json"), 1);
}

TEST_F(RemoteConfigServiceTest, AnAnswerArrivingAfterTheServiceIsGoneIsDropped) {
    LoopbackHttpServer server;
    server.Route("/config.json", CannedResponse(200, GOOD_BODY));
    bool completed = false;
    // The service is destroyed at the end of this statement, while its request is still under way.
    Service(server.Url("/config.json"))->FetchAsync([&](FetchTaskResult) { completed = true; });

    // The answer is handed to a completion whose service died; it must touch nothing.
    ASSERT_TRUE(PollUntil([&] { http.Poll(); }, [&] { return server.RequestCount("/config.json") == 1; }));
    // The condition is never true, so this polls for the full 200 ms to give the answer time to
    // arrive. Its result says nothing and is ignored.
    PollUntil([&] { http.Poll(); }, [] { return false; }, 200ms);
    EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace glyphora
