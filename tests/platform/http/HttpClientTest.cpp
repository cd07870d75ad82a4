#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"
#include "platform/http/HttpTestSupport.h"
#include "platform/http/HttpUrl.h"
#include "platform/http/LoopbackHttpServer.h"

namespace glyphora {
namespace {

using namespace std::chrono_literals;
using testing::CannedResponse;
using testing::LoopbackHttpServer;
using testing::PollUntil;

constexpr size_t BODY_LIMIT = 1024;

HttpLimits ShortLimits() {
    HttpLimits limits;
    limits.connectTimeout = 300ms;
    limits.totalTimeout = 300ms;
    limits.maxBodyBytes = BODY_LIMIT;
    return limits;
}

// Runs one GET through the worker and Poll, as the game does.
HttpResponse GetAndWait(HttpClient& client, HttpRequest request) {
    std::optional<HttpResponse> result;
    client.Get(std::move(request), [&](HttpResponse response) { result = std::move(response); });
    EXPECT_TRUE(PollUntil([&] { client.Poll(); }, [&] { return result.has_value(); }));
    return result.value_or(HttpResponse{});
}

struct ExchangeCase {
    const char* name;
    CannedResponse canned;
    HttpError error;
    long status;
    std::string body;
};

TEST(HttpClient, TurnsEachKindOfAnswerIntoTheMatchingResponse) {
    const std::string json = R"({"level_manager_id":"lm2"})";
    const std::vector<ExchangeCase> cases = {
        {"a JSON body", CannedResponse(200, json), HttpError::None, 200, json},
        {"a server error", CannedResponse(500, "oops"), HttpError::None, 500, "oops"},
        {"a missing page", CannedResponse(404, "gone"), HttpError::None, 404, "gone"},
        {"a body at the limit", CannedResponse(200, std::string(BODY_LIMIT, 'a')), HttpError::None, 200,
         std::string(BODY_LIMIT, 'a')},
        {"a declared body past the limit", CannedResponse(200, std::string(64 * 1024, 'a')),
         HttpError::TooLarge, 200, ""},
        {"an undeclared body past the limit",
         CannedResponse(200, std::string(64 * 1024, 'a')).WithoutLength(), HttpError::TooLarge, 200, ""},
        {"a server slower than the time-out", CannedResponse(200, json).After(3s), HttpError::Timeout, 0, ""},
        {"a redirect to another path", CannedResponse(302).WithHeader("Location: /target"), HttpError::None,
         200, "arrived"},
        {"a redirect to a local file", CannedResponse(302).WithHeader("Location: file:///etc/passwd"),
         HttpError::InvalidUrl, 302, ""},
    };
    for (const ExchangeCase& exchange : cases) {
        SCOPED_TRACE(exchange.name);
        LoopbackHttpServer server;
        server.Route("/case", exchange.canned);
        server.Route("/target", CannedResponse(200, "arrived"));
        HttpClient client;
        const HttpRequest request{server.Url("/case"), ShortLimits()};

        for (const HttpResponse& response : {GetAndWait(client, request), client.GetBlocking(request)}) {
            EXPECT_EQ(response.error, exchange.error) << response.errorText;
            EXPECT_EQ(response.status, exchange.status);
            EXPECT_EQ(response.body, exchange.body);
            EXPECT_EQ(response.Succeeded(), exchange.error == HttpError::None && exchange.status == 200);
            EXPECT_EQ(response.errorText.empty(), exchange.error == HttpError::None);
        }
    }
}

TEST(HttpClient, RefusesEveryAddressThatIsNotHttpWithoutTouchingIt) {
    for (const char* url : {"file:///etc/hostname", "FILE:///etc/hostname", "ftp://127.0.0.1/", "", "http://",
                            "https://", "127.0.0.1/config.json", "gopher://127.0.0.1:70/"}) {
        SCOPED_TRACE(url);
        HttpClient client;
        std::optional<HttpResponse> result;
        client.Get({url, ShortLimits()}, [&](HttpResponse response) { result = std::move(response); });
        EXPECT_FALSE(result.has_value()) << "a completion never runs inside Get";
        EXPECT_EQ(client.Poll(), 1u);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->error, HttpError::InvalidUrl);
        EXPECT_TRUE(result->body.empty());
        EXPECT_EQ(client.GetBlocking({url, ShortLimits()}).error, HttpError::InvalidUrl);
    }
}

TEST(HttpClient, QueuesRequestsPastItsConcurrencyAndCompletesEachOnceInOrder) {
    LoopbackHttpServer server;
    server.Route("/slow", CannedResponse(200, "slow").After(100ms));
    server.Route("/fast", CannedResponse(200, "fast"));
    HttpClient client({"Glyphora-test", 1});
    std::vector<std::string> bodies;
    for (const char* path : {"/slow", "/fast", "/fast"}) {
        client.Get({server.Url(path), {}}, [&](HttpResponse response) { bodies.push_back(response.body); });
    }

    ASSERT_TRUE(PollUntil([&] { client.Poll(); }, [&] { return bodies.size() >= 3; }));
    client.Poll();
    EXPECT_EQ(bodies, (std::vector<std::string>{"slow", "fast", "fast"}));
}

TEST(HttpClient, ACompletionMayStartTheNextRequest) {
    LoopbackHttpServer server;
    server.Route("/first", CannedResponse(200, "/second"));
    server.Route("/second", CannedResponse(200, "done"));
    HttpClient client;
    std::string last;
    client.Get({server.Url("/first"), {}}, [&](HttpResponse first) {
        client.Get({server.Url(first.body), {}}, [&](HttpResponse second) { last = second.body; });
    });

    ASSERT_TRUE(PollUntil([&] { client.Poll(); }, [&] { return !last.empty(); }));
    EXPECT_EQ(last, "done");
}

TEST(HttpClient, DestructionAbortsARequestInFlightAtOnceAndDropsItsCompletion) {
    LoopbackHttpServer server;
    server.Route("/stalled", CannedResponse(200, "late").After(30s));
    bool completed = false;
    std::optional<HttpClient> client(std::in_place);
    client->Get({server.Url("/stalled"), {}}, [&](HttpResponse) { completed = true; });
    ASSERT_TRUE(PollUntil([&] { client->Poll(); }, [&] { return server.RequestCount("/stalled") == 1; }));

    const auto start = std::chrono::steady_clock::now();
    client.reset();
    const auto destruction = std::chrono::steady_clock::now() - start;

    EXPECT_FALSE(completed);
    // The request would otherwise wait 30 s for the server; a join that waited for it would show here.
    EXPECT_LT(destruction, 5s);
}

TEST(HttpUrl, KeepsCredentialsQueriesAndFragmentsOutOfLogs) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://config.example.org/v1/values.json", "https://config.example.org/v1/values.json"},
        {"https://host/path?key=SECRET&x=1", "https://host/path"},
        {"https://user:SECRET@host:8443/path#frag", "https://host:8443/path"},
        {"http://SECRET@host", "http://host"},
        {"https://host/a@b", "https://host/a@b"},
        {"https://host?token=SECRET", "https://host"},
    };
    for (const auto& [url, expected] : cases) {
        EXPECT_EQ(UrlForLog(url), expected) << url;
    }
}

}  // namespace
}  // namespace glyphora
