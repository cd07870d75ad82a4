/*
 * Checks how one catalogue entry becomes a PackData and how a PackProgress record is written to
 * text and read back. Entries are given as JSON text and parsed for a language, which shows up in
 * the error messages. Odd types and level counts fall back to defaults, while short words, ids
 * with a storage separator and entries that are no object are refused by an exception. Progress
 * records are forgiving about bad numbers but need three parts.
 */
#include "data/packs/PackData.h"
#include "data/packs/PackProgress.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace glyphora {
namespace {

PackData ParseEntry(const char* json, std::string_view lang = "en") {
    return PackData::Parse(nlohmann::ordered_json::parse(json), lang);
}

// Returns the message of the refusal so that a test can compare it in full. Another kind of
// exception is not caught here and fails the test.
std::string ParseError(const char* json, std::string_view lang = "en") {
    try {
        ParseEntry(json, lang);
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "no error";
}

TEST(PackData, ReadsEveryMemberOfAPackEntry) {
    const PackData pack = ParseEntry(R"({"id": "animals", "type": "Regular", "words": "cat, dog, fox",
        "fact": "A fact.", "description": "More.", "levelsamount": 8})");
    EXPECT_EQ(pack.Id, "animals");
    EXPECT_EQ(pack.Type, PackType::Regular);
    EXPECT_EQ(pack.Words, (std::vector<std::u16string>{u"cat", u"dog", u"fox"}));
    EXPECT_EQ(pack.Title, "A fact.");
    EXPECT_EQ(pack.Description, "More.");
    EXPECT_EQ(pack.LevelsAmount, 8);
    EXPECT_EQ(pack.CurrentLevel, 0);
    EXPECT_FALSE(pack.IsUnlocked);
    // Level 0 of 8: there are levels left to play.
    EXPECT_FALSE(pack.IsCompleted());
}

TEST(PackData, AbsentMembersReadAsEmptyRegularAndZero) {
    const PackData pack = ParseEntry("{}");
    EXPECT_EQ(pack.Id, "");
    EXPECT_EQ(pack.Title, "");
    EXPECT_EQ(pack.Type, PackType::Regular);
    EXPECT_EQ(pack.LevelsAmount, 0);
    EXPECT_TRUE(pack.Words.empty());
    EXPECT_TRUE(pack.IsCompleted());  // no levels: nothing left to play
}

TEST(PackData, TheTypeIsAMemberNameInAnyCaseOrItsNumberAndRegularOtherwise) {
    // The first member of each pair is raw JSON, so the quotes inside it decide whether the value
    // is text or a number. 1 is accepted in both forms; 2 and 1.5 match no member and fall back to
    // Regular.
    const std::pair<const char*, PackType> cases[] = {
        {R"("timechallenge")", PackType::TimeChallenge},
        {R"("TIMEChallenge")", PackType::TimeChallenge},
        {R"("TimeChallenge")", PackType::TimeChallenge},
        {R"("1")", PackType::TimeChallenge},
        {"1", PackType::TimeChallenge},
        {R"("regular")", PackType::Regular},
        {R"("time challenge")", PackType::Regular},
        {R"("sprint")", PackType::Regular},
        {"2", PackType::Regular},
        {"1.5", PackType::Regular},
        {"null", PackType::Regular},
    };
    for (const auto& [type, expected] : cases) {
        const std::string json = std::string(R"({"type": )") + type + "}";
        EXPECT_EQ(ParseEntry(json.c_str()).Type, expected) << type;
    }
}

TEST(PackData, TheLevelCountIsANumberOrNumericTextAndZeroOtherwise) {
    // Fractions are cut off, not rounded: 12.9 gives 12. 1e12 is a number but too large for 32
    // bits, so it counts as 0.
    const std::pair<const char*, int32_t> cases[] = {
        {"12", 12},         {R"("12")", 12}, {R"(" 7 ")", 7}, {"12.9", 12}, {R"("12.5")", 12},
        {R"("twelve")", 0}, {"true", 0},     {"[3]", 0},      {"1e12", 0},  {"null", 0},
    };
    for (const auto& [value, expected] : cases) {
        const std::string json = std::string(R"({"levelsamount": )") + value + "}";
        EXPECT_EQ(ParseEntry(json.c_str()).LevelsAmount, expected) << value;
    }
}

TEST(PackData, WordsAreSplitAtCommasWithEmptyPiecesDroppedAndBlanksTrimmed) {
    EXPECT_EQ(ParseEntry(R"({"words": "cat,, dog ,  bird "})").Words,
              (std::vector<std::u16string>{u"cat", u"dog", u"bird"}));
    EXPECT_EQ(ParseEntry(R"({"words": "ёжик,\u00a0кошка"})").Words,
              (std::vector<std::u16string>{u"ёжик", u"кошка"}));
    // The value's JSON text is what is split: an array keeps its brackets in the first and last word.
    EXPECT_EQ(ParseEntry(R"({"words": ["cat", "dog"]})").Words,
              (std::vector<std::u16string>{u"[cat", u"dog]"}));
}

TEST(PackData, AShortPackWordFailsWithAMessageNamingTheWordThePackAndTheLanguage) {
    // The empty piece between the two commas is dropped and " dog " is trimmed to three letters,
    // so "ox" is the first word to fail.
    EXPECT_EQ(ParseError(R"({"id": "zoo", "words": "cat,, dog ,ox"})", "pt-BR"),
              "Pack word MUST be not null and more then 3 chars. word: >ox< pack id: zoo lang: pt-BR");
    // A blank piece survives the dropping of empty pieces and is trimmed to an empty word.
    EXPECT_EQ(ParseError(R"({"id": "zoo", "words": "cat, ,dog"})"),
              "Pack word MUST be not null and more then 3 chars. word: >< pack id: zoo lang: en");
    // Length is counted in UTF-16 code units: three letters pass.
    EXPECT_EQ(ParseError(R"({"id": "zoo", "words": "кот, ёж"})", "ru"),
              "Pack word MUST be not null and more then 3 chars. word: >ёж< pack id: zoo lang: ru");
    EXPECT_EQ(ParseEntry(R"({"words": "кот, ёжи"})").Words.size(), 2u);
}

// The bar separates the parts of a stored progress record, so an id that held one would be split
// when the record is read back.
TEST(PackData, AnIdHoldingAStorageSeparatorOrAnEntryThatIsNoObjectIsRefused) {
    EXPECT_EQ(ParseError(R"({"id": "a|b"})"), "Pack id must not hold '|' or '$'. pack id: a|b lang: en");
    EXPECT_EQ(ParseError(R"({"id": "a$b"})"), "Pack id must not hold '|' or '$'. pack id: a$b lang: en");
    EXPECT_EQ(ParseError(R"("animals")"), "Pack entry is not a JSON object, lang: en");
}

TEST(PackProgress, TextFormIsIdPackNumberAndLevelNumberJoinedByBars) {
    EXPECT_EQ((PackProgress{"animals", 2, 15}).ToString(), "animals|2|15");
    // A pack number of -1 is written like any other number.
    EXPECT_EQ((PackProgress{"lost", -1, 0}).ToString(), "lost|-1|0");
    const std::optional<PackProgress> read = PackProgress::Parse("animals|2|15");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Id, "animals");
    EXPECT_EQ(read->PackNumber, 2);
    EXPECT_EQ(read->LevelNumber, 15);
}

TEST(PackProgress, ParseNeedsThreePartsAndReadsUnparsableNumbersAsZero) {
    EXPECT_FALSE(PackProgress::Parse("animals|2").has_value());
    EXPECT_FALSE(PackProgress::Parse("animals").has_value());
    // "x" is no number and reads as 0, the blanks around 7 are ignored, and a fourth part does no
    // harm.
    const std::optional<PackProgress> odd = PackProgress::Parse("animals|x| 7 |extra");
    ASSERT_TRUE(odd.has_value());
    EXPECT_EQ(odd->PackNumber, 0);
    EXPECT_EQ(odd->LevelNumber, 7);
    // Two bars make three empty parts, which is enough for a record with an empty id.
    const std::optional<PackProgress> empty = PackProgress::Parse("||");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->Id, "");
}

TEST(PackProgress, RecordsAreEqualByIdAlone) {
    EXPECT_EQ((PackProgress{"a", 0, 1}), (PackProgress{"a", 5, 9}));
    // Ids differ by case, so "a" and "A" are two packs.
    EXPECT_FALSE((PackProgress{"a", 0, 1}) == (PackProgress{"A", 0, 1}));
}

}  // namespace
}  // namespace glyphora
