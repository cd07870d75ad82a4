/*
 * Checks how the typed reads turn a key's text into a value, and which unreadable texts reach the
 * crash reporter. The first test registers each text as a default and reads it back as four types
 * without a fetch, while the others serve texts through a fetch. Reports pile up in the fixture's
 * recorder, so each check drains them right after the read it concerns.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "config/RCManager.h"
#include "config/RCManagerReader.h"
#include "config/RemoteConfigTestSupport.h"

namespace glyphora {
namespace {

using test::RemoteConfigTest;

constexpr const char* KEY = "probe";

// What one typed read gives for a text; std::nullopt where the read must report the text.
struct ReadCase {
    const char* text;
    // The fallback -7 is the value of no text in the table, so it can't be mistaken for a parsed
    // result.
    int32_t asInt;  // GetInt(KEY, -7)
    std::optional<float> asFloat;
    std::optional<bool> asBool;
    std::optional<int64_t> asLong;
};

class RCManagerReadsTest : public RemoteConfigTest {
protected:
    // Registering a default is enough, because the typed reads parse a default just as they parse
    // a fetched text.
    void Serve(const std::string& text) { service->SetDefaults({{KEY, text}}); }

    // The reports received since the last call, as "message | cause type: cause message".
    std::vector<std::string> TakeReports() {
        std::vector<std::string> reports;
        for (const ExceptionReport& report : crashes.exceptions) {
            std::string line = report.message;
            for (const ExceptionCause& cause : report.causes) {
                line += " | " + cause.type + ": " + cause.message;
            }
            reports.push_back(line);
        }
        // Without this, reports of an earlier read would be counted against the next one.
        crashes.exceptions.clear();
        return reports;
    }
};

TEST_F(RCManagerReadsTest, EachTypedReadAcceptsOnlyItsInvariantFormAndReportsWhatItCannotRead) {
    constexpr auto none = std::nullopt;
    // Numbers tolerate surrounding spaces, but booleans don't (" yes"). 3000000000 exceeds int32_t
    // yet fits int64_t, 9223372036854775808 is one above the int64_t maximum yet reads as a float,
    // and 1e39 exceeds even the float range. The empty text is a valid false but not a number.
    const std::vector<ReadCase> cases = {
        {"42", 42, 42.0f, none, 42},
        {" -12 ", -12, -12.0f, none, -12},
        {"+5", 5, 5.0f, none, 5},
        {"1", 1, 1.0f, true, 1},
        {"0", 0, 0.0f, false, 0},
        {"9.5", -7, 9.5f, none, none},
        {".5", -7, 0.5f, none, none},
        {"5.", -7, 5.0f, none, none},
        {"-1.5e-3", -7, -0.0015f, none, none},
        {"1,5", -7, none, none, none},
        {"1,000", -7, none, none, none},
        {"1 000", -7, none, none, none},
        {"0x10", -7, none, none, none},
        {"NaN", -7, none, none, none},
        {"inf", -7, none, none, none},
        {"1e39", -7, none, none, none},
        {"+-1", -7, none, none, none},
        {"3000000000", -7, 3.0e9f, none, 3000000000},
        {"9223372036854775808", -7, 9223372036854775808.0f, none, none},
        {"", -7, none, false, none},
        {"abc", -7, none, none, none},
        {"true", -7, none, true, none},
        {"TRUE", -7, none, true, none},
        {"Off", -7, none, false, none},
        {" yes", -7, none, none, none},
        {"maybe", -7, none, none, none},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(std::string("text '") + c.text + "'");
        Serve(c.text);
        const std::string expectedReport = std::string("Can not parse for key: probe string value ") + c.text;

        EXPECT_EQ(RCManager::GetInt(KEY, -7), c.asInt);
        EXPECT_TRUE(TakeReports().empty()) << "an unreadable integer is the caller's default, silently";

        // An unreadable real gives 0, the same as the text "0", so the report count below is what
        // separates the two.
        EXPECT_FLOAT_EQ(RCManager::GetFloat(KEY), c.asFloat.value_or(0.0f));
        const auto floatReports = TakeReports();
        EXPECT_EQ(floatReports.size(), c.asFloat ? 0u : 1u);
        // EXPECT_EQ doesn't stop the test, so the emptiness check keeps floatReports[0] from
        // indexing an empty list.
        if (!c.asFloat && !floatReports.empty()) {
            // Only the message before the first separator is compared in full. For the cause, the
            // type is enough.
            EXPECT_EQ(floatReports[0].substr(0, floatReports[0].find(" | ")), expectedReport);
            EXPECT_NE(floatReports[0].find(" | FormatException: "), std::string::npos);
        }

        EXPECT_EQ(RCManager::GetBool(KEY), c.asBool.value_or(false));
        // Here the cause text is pinned too, including the quoted value.
        EXPECT_EQ(TakeReports(),
                  c.asBool ? std::vector<std::string>{}
                           : std::vector<std::string>{expectedReport + " | FormatException: ConfigValue '" +
                                                      c.text + "' is not a boolean value"});

        EXPECT_EQ(RCManager::GetLong(KEY), c.asLong.value_or(0));
        EXPECT_EQ(TakeReports().size(), c.asLong ? 0u : 1u);
    }
}

TEST_F(RCManagerReadsTest, AServerBooleanThatIsNoBooleanReadsFalseWithAReportAndTheGameGoesOn) {
    ServeAndFetch(R"({"request_gdpr_compliance":"sometimes","take_break_after_rv":"yes"})");
    ASSERT_TRUE(RCManager::IsFetched());

    EXPECT_FALSE(RCManager::GetBool("request_gdpr_compliance"));
    EXPECT_TRUE(RCManager::GetBool("take_break_after_rv"));
    // Two reads, one report: "yes" was accepted silently.
    EXPECT_EQ(TakeReports(), std::vector<std::string>{
                                 "Can not parse for key: request_gdpr_compliance string value sometimes | "
                                 "FormatException: ConfigValue 'sometimes' is not a boolean value"});
}

TEST_F(RCManagerReadsTest, ThePlayerDataReaderAnswersZeroForABadPriceSilentlyAndReportsABadVolume) {
    ServeAndFetch(R"({"letter_bonus_price":"a lot","word_bonus_price":" 400 ","start_music_volume":"loud"})");
    const RCManagerReader reader;

    // The reader's GetInt takes no fallback, so an unreadable price becomes 0.
    EXPECT_EQ(reader.GetInt("letter_bonus_price"), 0);
    EXPECT_EQ(reader.GetInt("word_bonus_price"), 400);
    EXPECT_EQ(reader.GetInt("rate_motivation_coins_number"), 30) << "the default";
    // Covers the three integer reads above, so it must run before the float read, which does
    // report.
    EXPECT_TRUE(TakeReports().empty());

    EXPECT_EQ(reader.GetFloat("start_music_volume"), 0.0f);
    const auto reports = TakeReports();
    // An assertion, because reports[0] is used next.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].substr(0, reports[0].find(" | ")),
              "Can not parse for key: start_music_volume string value loud");
}

}  // namespace
}  // namespace glyphora
