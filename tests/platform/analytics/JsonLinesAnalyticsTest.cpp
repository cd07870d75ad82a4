#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/PlatformLog.h"
#include "platform/analytics/AnalyticsBackends.h"
#include "platform/analytics/AnalyticsJson.h"
#include "platform/store/StoreTestSupport.h"

namespace glyphora {
namespace {

using testing::TemporaryFolder;
using testing::WriteBytes;
using Json = nlohmann::ordered_json;

// 2024-05-01T12:34:56.789Z
const auto FIXED_TIME = std::chrono::system_clock::time_point(std::chrono::milliseconds(1714566896789));

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream text(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The whole journal, to search.
std::string Text(const std::filesystem::path& file) {
    std::string text;
    for (const std::string& line : Lines(file)) {
        text += line + '\n';
    }
    return text;
}

struct RecordCase {
    const char* file;
    std::function<void(AnalyticsBackends&)> call;
    const char* expected;  // the line without "ts"
};

TEST(JsonLinesAnalytics, EveryCallOfEveryRoleIsOneParsableLineWithItsRoleAndTime) {
    const std::vector<RecordCase> cases = {
        {"analytics/primary.jsonl",
         [](auto& backends) {
             backends.primary->LogEvent("level_complete", {{"global_level", std::int64_t{64}},
                                                           {"avg_word_length", 4.5},
                                                           {"pack_id", std::string("p1")}});
         },
         R"({"role":"primary","kind":"event","name":"level_complete",)"
         R"("params":{"global_level":64,"avg_word_length":4.5,"pack_id":"p1"}})"},
        {"analytics/primary.jsonl",
         [](auto& backends) { backends.primary->SetUserProperty("game_lang", "en"); },
         R"({"role":"primary","kind":"user_property","name":"game_lang","value":"en"})"},
        {"analytics/primary.jsonl", [](auto& backends) { backends.primary->SetUserId("1714566896-42"); },
         R"({"role":"primary","kind":"user_id","value":"1714566896-42"})"},
        {"analytics/primary.jsonl", [](auto& backends) { backends.primary->SetCollectionEnabled(true); },
         R"({"role":"primary","kind":"collection","enabled":true})"},
        {"analytics/secondary.jsonl",
         [](auto& backends) {
             backends.secondary->LogEvent(
                 "play_time",
                 {{"since_startup", 61.5}, {"days_since_first_open", std::int64_t{3}}, {"first", true}});
         },
         R"({"role":"secondary","kind":"event","name":"play_time",)"
         R"("params":{"since_startup":61.5,"days_since_first_open":3,"first":true}})"},
        {"analytics/secondary.jsonl",
         [](auto& backends) { backends.secondary->SetProfileId("1714566896-42"); },
         R"({"role":"secondary","kind":"profile_id","value":"1714566896-42"})"},
        {"analytics/secondary.jsonl",
         [](auto& backends) {
             backends.secondary->LogAdRevenue(
                 {0.25, "USD", "simulated", "unit-7", "main", AdRevenueFormat::Rewarded});
         },
         R"({"role":"secondary","kind":"ad_revenue","params":{"amount":0.25,"currency":"USD",)"
         R"("ad_network":"simulated","ad_unit_id":"unit-7","placement":"main","ad_format":"rewarded"}})"},
        {"analytics/engine.jsonl",
         [](auto& backends) {
             backends.engine->CustomEvent("screen", {{"open", std::string("Main")}});
         },
         R"({"role":"engine","kind":"custom_event","name":"screen","params":{"open":"Main"}})"},
        {"analytics/attribution.jsonl",
         [](auto& backends) { backends.attribution->TrackEvent("interstitial", {}); },
         R"({"role":"attribution","kind":"event","name":"interstitial","params":{}})"},
        {"analytics/attribution.jsonl",
         [](auto& backends) { backends.attribution->TrackRevenue(0.5, "USD"); },
         R"({"role":"attribution","kind":"revenue","params":{"amount":0.5,"currency":"USD"}})"},
        {"crash/reports.jsonl",
         [](auto& backends) {
             backends.crashReporter->RecordException({"Exception",
                                                      "Exception while sending level_complete",
                                                      "",
                                                      {{"FormatException", "bad number"}}});
         },
         R"({"role":"crash_reporter","kind":"exception","name":"Exception",)"
         R"("message":"Exception while sending level_complete","stack":"",)"
         R"("causes":[{"type":"FormatException","message":"bad number"}]})"},
        {"crash/reports.jsonl", [](auto& backends) { backends.crashReporter->Log("Fetching data..."); },
         R"({"role":"crash_reporter","kind":"log","message":"Fetching data..."})"},
        {"crash/reports.jsonl", [](auto& backends) { backends.crashReporter->SetCustomKey("lang", "de"); },
         R"({"role":"crash_reporter","kind":"custom_key","name":"lang","value":"de"})"},
        {"crash/reports.jsonl", [](auto& backends) { backends.crashReporter->SetUserId("1714566896-42"); },
         R"({"role":"crash_reporter","kind":"user_id","value":"1714566896-42"})"},
    };
    TemporaryFolder state;
    AnalyticsBackends backends = AnalyticsBackends::JsonLines(state.Path(), [] { return FIXED_TIME; });
    for (const RecordCase& record : cases) {
        SCOPED_TRACE(record.expected);
        const auto file = state.Path() / record.file;
        const size_t before = std::filesystem::exists(file) ? Lines(file).size() : 0;

        record.call(backends);

        const std::vector<std::string> lines = Lines(file);
        ASSERT_EQ(lines.size(), before + 1);
        Json line = Json::parse(lines.back());
        EXPECT_EQ(line.value("ts", ""), "2024-05-01T12:34:56.789Z");
        line.erase("ts");
        EXPECT_EQ(line.dump(), record.expected);
    }
}

TEST(JsonLinesAnalytics, NothingIsCreatedBeforeTheFirstRecordAndARestartAppends) {
    TemporaryFolder state;
    {
        AnalyticsBackends backends = AnalyticsBackends::JsonLines(state.Path());
        EXPECT_FALSE(std::filesystem::exists(state.Path() / "analytics"));
        backends.engine->CustomEvent("screen", {});
        EXPECT_TRUE(std::filesystem::exists(state.Path() / "analytics" / "engine.jsonl"));
        EXPECT_FALSE(std::filesystem::exists(state.Path() / "analytics" / "primary.jsonl"));
        EXPECT_FALSE(std::filesystem::exists(state.Path() / "crash"));
    }
    AnalyticsBackends restarted = AnalyticsBackends::JsonLines(state.Path());
    restarted.engine->CustomEvent("screen", {});
    EXPECT_EQ(Lines(state.Path() / "analytics" / "engine.jsonl").size(), 2u);
}

TEST(JsonLinesAnalytics, PrimaryEventsAreDroppedWhileCollectionIsOff) {
    TemporaryFolder state;
    AnalyticsBackends backends = AnalyticsBackends::JsonLines(state.Path());
    backends.primary->SetCollectionEnabled(false);
    backends.primary->LogEvent("pack_unlocked", {});
    backends.primary->SetUserProperty("game_lang", "en");
    backends.primary->SetCollectionEnabled(true);
    backends.primary->LogEvent("reset_pack", {});

    const std::string text = Text(state.Path() / "analytics" / "primary.jsonl");
    EXPECT_EQ(text.find("pack_unlocked"), std::string::npos);
    EXPECT_EQ(text.find("game_lang"), std::string::npos);
    EXPECT_NE(text.find("reset_pack"), std::string::npos);
}

TEST(JsonLinesAnalytics, ValuesUnderNamesThatMayHoldSecretsAreRedacted) {
    const std::vector<std::pair<const char*, bool>> names = {
        {"applovin_max_sdk_key", true},
        {"pushToken", true},
        {"API-KEYS", true},
        {"APIKey", true},
        {"client_secret", true},
        {"password", true},
        {"key", true},
        {"keyboard", false},
        {"monkey", false},
        {"ad_unit_id", false},
        {"tokenizer", false},
        {"game_lang", false},
    };
    for (const auto& [name, sensitive] : names) {
        EXPECT_EQ(IsSensitiveName(name), sensitive) << name;
    }

    TemporaryFolder state;
    AnalyticsBackends backends = AnalyticsBackends::JsonLines(state.Path());
    backends.primary->LogEvent("ads_initialized", {{"applovin_max_sdk_key", std::string("SECRET-1")}});
    backends.primary->SetUserProperty("push_token", "SECRET-2");
    backends.secondary->LogEvent("push", {{"fcmToken", std::string("SECRET-3")}});
    backends.crashReporter->SetCustomKey("apiKey", "SECRET-4");

    for (const char* file : {"analytics/primary.jsonl", "analytics/secondary.jsonl", "crash/reports.jsonl"}) {
        const std::string text = Text(state.Path() / file);
        EXPECT_EQ(text.find("SECRET"), std::string::npos) << file;
        EXPECT_NE(text.find(REDACTED), std::string::npos) << file;
    }
}

TEST(JsonLinesAnalytics, TextThatIsNotUtf8StillGivesAParsableLine) {
    TemporaryFolder state;
    AnalyticsBackends backends = AnalyticsBackends::JsonLines(state.Path());
    backends.primary->LogEvent("input_mistake\xc3", {{"word", std::string("\xff\xfe")}});

    const std::vector<std::string> lines = Lines(state.Path() / "analytics" / "primary.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(Json::accept(lines[0])) << lines[0];
}

TEST(JsonLinesAnalytics, AnUnusableStateFolderIsLoggedOnceForEachRoleAndNeverThrows) {
    TemporaryFolder parent;
    const auto notAFolder = parent.Path() / "state";
    WriteBytes(notAFolder, "a file where the state folder should be");
    std::vector<std::string> warnings;
    PlatformLog::SetSink([&](PlatformLogLevel, std::string_view line) { warnings.emplace_back(line); });

    AnalyticsBackends backends = AnalyticsBackends::JsonLines(notAFolder);
    for (int round = 0; round < 3; ++round) {
        EXPECT_NO_THROW(backends.primary->LogEvent("pack_unlocked", {}));
        EXPECT_NO_THROW(backends.secondary->LogEvent("open_screen", {}));
        EXPECT_NO_THROW(backends.engine->CustomEvent("screen", {}));
        EXPECT_NO_THROW(backends.attribution->TrackEvent("banner", {}));
        EXPECT_NO_THROW(backends.crashReporter->Log("still running"));
    }
    PlatformLog::SetSink({});

    EXPECT_EQ(warnings.size(), 5u);
    for (const std::string& warning : warnings) {
        EXPECT_NE(warning.find(notAFolder.string()), std::string::npos) << warning;
    }
}

}  // namespace
}  // namespace glyphora
