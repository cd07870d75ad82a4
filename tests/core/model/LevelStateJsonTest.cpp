/*
 * Checks the saved JSON form of a LevelState: that it reads back as the same level and progress,
 * how its fields are written, and that damaged input is refused. SampleState builds one full state
 * that the tests save, inspect or damage. Damaged forms are made with JsonEdit, one change at a
 * time, and FromJson answers them with an empty optional. The sample's board size, letters and
 * cells are tied together, so changing one of them affects the table of refused edits.
 */
#include "core/model/LevelState.h"

#include "core/model/JsonEdit.h"
#include "data/records/PlayedLevelAnalyst.h"
#include "data/records/RecordSamples.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace glyphora {
namespace {

// A 3 × 3 board: "кот" along the top row, "Straße" snaking back and forth below it.
LevelData SampleLevel(std::shared_ptr<PlayedLevelAnalyst> analyst) {
    // The first coordinate is the row and the second the column. The 3 letters here and the 6 of
    // the snake cover the 9 cells of the board exactly once, which the refusals of a larger board
    // and of a removed word depend on.
    const std::vector<LetterPosition> top = {{0, 0}, {0, 1}, {0, 2}};
    const std::vector<LetterPosition> snake = {{1, 2}, {1, 1}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};
    return LevelData(3, {LevelWord(u"кот", top), LevelWord(u"Straße", snake)}, u"кот", std::move(analyst));
}

LevelState SampleState() {
    auto analyst = std::make_shared<PlayedLevelAnalyst>(PlayedLevelAnalyst::FromJson(BusyAnalystJson()));
    // The state has one found word, two hinted cells and two extra words, so each list in the JSON
    // has an entry that a test can damage.
    return LevelState(SampleLevel(analyst), {u"Straße"}, {{1, 2}, {2, 0}},
                      std::vector<std::u16string>{u"öl", u"ток"});
}

// A failed ASSERT in here leaves only this function; the calling test goes on.
void ExpectSameLevel(const LevelData& actual, const LevelData& expected) {
    EXPECT_EQ(actual.GridDimen(), expected.GridDimen());
    EXPECT_EQ(actual.PackWord(), expected.PackWord());
    // The loop indexes both lists by the expected count, so the counts must agree first.
    ASSERT_EQ(actual.Words().size(), expected.Words().size());
    for (size_t i = 0; i < expected.Words().size(); ++i) {
        const LevelWord& word = actual.Words()[i];
        EXPECT_EQ(word.Word(), expected.Words()[i].Word());
        EXPECT_TRUE(word.LettersEquals(expected.Words()[i].Letters())) << word.ToString();
    }
    // Both collectors must be there or both absent before they are dereferenced; after that they
    // are compared by value, as a loaded level has its own object.
    ASSERT_EQ(actual.Analytic() == nullptr, expected.Analytic() == nullptr);
    if (expected.Analytic()) {
        EXPECT_EQ(*actual.Analytic(), *expected.Analytic());
    }
}

TEST(LevelStateJson, ASavedStateReadsBackAsTheSameLevelAndProgress) {
    const LevelState saved = SampleState();
    const std::optional<LevelState> loaded = LevelState::FromJsonText(saved.ToJsonText());
    // Has to be fatal, because the lines below dereference the optional.
    ASSERT_TRUE(loaded.has_value());
    ExpectSameLevel(loaded->levelData, saved.levelData);
    EXPECT_NE(loaded->levelData.Analytic(), saved.levelData.Analytic());  // a collector of its own
    EXPECT_EQ(loaded->levelWords, saved.levelWords);
    EXPECT_EQ(loaded->accidentallyAppearedWords, saved.accidentallyAppearedWords);
    ASSERT_EQ(loaded->hintedPositions.size(), 2u);
    // The second hint is (2,0): its coordinates differ, so swapped x and y would show, and so
    // would a changed order of the hints.
    EXPECT_EQ(loaded->hintedPositions[1].X(), 2);
    EXPECT_EQ(loaded->hintedPositions[1].Y(), 0);
    // The restored collector goes on from the saved counters.
    EXPECT_EQ(loaded->levelData.Analytic()->ToJson()["levelTime"], 130);
    EXPECT_EQ(loaded->levelData.Analytic()->GetGameData().wordCount, 2);
}

TEST(LevelStateJson, WritesLettersAsCodeUnitNumbersAndWordsAsUtf8Text) {
    const nlohmann::json json = SampleState().ToJson();
    const nlohmann::json& level = json["levelData"];
    EXPECT_EQ(level["gridDimen"], 3);
    EXPECT_EQ(level["packWord"], "кот");
    EXPECT_EQ(level["words"][1]["word"], "Straße");
    // 1082 is U+043A, the "к" that begins "кот".
    EXPECT_EQ(level["words"][0]["letters"][0],
              nlohmann::json::parse(R"({"_char": 1082, "position": {"x": 0, "y": 0}})"));
    // Index 4 of S-t-r-a-ß-e. The letter is one code unit here, while the word's text holds it as
    // two bytes of UTF-8.
    EXPECT_EQ(level["words"][1]["letters"][4]["_char"], 0xDF);  // ß
    // 2^53 + 1, the first positive integer a double cannot hold; a detour through floating point
    // would write a number ending in 992.
    EXPECT_EQ(level["analytic"]["lastActionTime"], 9007199254740993ll);
    EXPECT_EQ(json["levelWords"], nlohmann::json::parse(R"(["Straße"])"));
    EXPECT_EQ(json["accidentallyAppearedWords"], nlohmann::json::parse(R"(["öl", "ток"])"));
    EXPECT_EQ(json["hintedPositions"], nlohmann::json::parse(R"([{"x": 1, "y": 2}, {"x": 2, "y": 0}])"));
}

TEST(LevelStateJson, ALevelWithoutCollectorReadsBackWithoutOne) {
    // The extra words come as a set here. A single word keeps the comparison below independent of
    // the set's order.
    const LevelState saved(SampleLevel(nullptr), {}, {}, std::unordered_set<std::u16string>{u"ток"});
    // The next test refuses a form whose analytic key is gone, so a missing collector has to be
    // written out, not left out.
    const std::optional<LevelState> loaded = LevelState::FromJson(saved.ToJson());
    ASSERT_TRUE(loaded.has_value());
    ExpectSameLevel(loaded->levelData, saved.levelData);
    EXPECT_EQ(loaded->accidentallyAppearedWords, std::vector<std::u16string>{u"ток"});
}

TEST(LevelStateJson, RefusesAnyStateThatIsNotAWholePlayableLevel) {
    // Several values look right once they are narrowed. 4294967299 is 2^32 + 3 and would wrap to
    // the valid size 3; 0x1043E cut to 16 bits is 0x43E, the "о" that belongs there; 1086.5 cut to
    // an integer is that same letter. 1080 is a valid letter, "и", but contradicts the word's
    // text. Size 4 would need 16 cells where the words fill 9, and moving letter 1 to (0,0) puts
    // it on the cell of letter 0.
    const std::vector<JsonEdit> edits = {
        {"no level", "/levelData", std::nullopt},
        {"level as text", "/levelData", "3"},
        {"size missing", "/levelData/gridDimen", std::nullopt},
        {"size as text", "/levelData/gridDimen", "3"},
        {"size zero", "/levelData/gridDimen", 0},
        {"size negative", "/levelData/gridDimen", -3},
        {"size beyond 32 bits", "/levelData/gridDimen", 4294967299ll},
        {"board larger than its letters", "/levelData/gridDimen", 4},
        {"words missing", "/levelData/words", std::nullopt},
        {"words as an object", "/levelData/words", nlohmann::json::object()},
        {"a word gone, cells left empty", "/levelData/words/1", std::nullopt},
        {"word text missing", "/levelData/words/0/word", std::nullopt},
        {"word text as a number", "/levelData/words/0/word", 7},
        {"word longer than its letters", "/levelData/words/0/word", "кота"},
        {"a letter gone", "/levelData/words/0/letters/2", std::nullopt},
        {"letter code missing", "/levelData/words/0/letters/1/_char", std::nullopt},
        {"letter code as text", "/levelData/words/0/letters/1/_char", "о"},
        {"letter code not its word's", "/levelData/words/0/letters/1/_char", 1080},
        {"letter code beyond 16 bits", "/levelData/words/0/letters/1/_char", 0x1043E},
        {"letter code fractional", "/levelData/words/0/letters/1/_char", 1086.5},
        {"position missing", "/levelData/words/0/letters/1/position", std::nullopt},
        {"coordinate missing", "/levelData/words/0/letters/1/position/y", std::nullopt},
        {"cell outside the board", "/levelData/words/0/letters/1/position/y", 3},
        {"cell at a negative row", "/levelData/words/0/letters/1/position/x", -1},
        {"one cell twice", "/levelData/words/0/letters/1/position", nlohmann::json{{"x", 0}, {"y", 0}}},
        {"pack word missing", "/levelData/packWord", std::nullopt},
        {"pack word as a number", "/levelData/packWord", 1},
        {"collector missing", "/levelData/analytic", std::nullopt},
        {"collector as an array", "/levelData/analytic", nlohmann::json::array()},
        {"collector counter missing", "/levelData/analytic/mistakesAmount", std::nullopt},
        {"collector record field mistyped", "/levelData/analytic/gameData/tries", "1"},
        {"found words missing", "/levelWords", std::nullopt},
        {"found word as a number", "/levelWords/0", 5},
        {"extra words missing", "/accidentallyAppearedWords", std::nullopt},
        {"extra words as text", "/accidentallyAppearedWords", "öl"},
        {"hinted cells missing", "/hintedPositions", std::nullopt},
        {"hinted cell as a pair", "/hintedPositions/0", nlohmann::json::array({1, 2})},
        {"hinted cell outside the board", "/hintedPositions/0/x", 3},
    };
    const nlohmann::json valid = SampleState().ToJson();
    // The unedited form has to load, or the refusals below would prove nothing about the edits.
    ASSERT_TRUE(LevelState::FromJson(valid).has_value());
    for (const JsonEdit& edit : edits) {
        // AppliedTo works on its own copy, so edits do not add up and each refusal is down to a
        // single change.
        EXPECT_FALSE(LevelState::FromJson(edit.AppliedTo(valid)).has_value()) << edit.name;
    }
}

TEST(LevelStateJson, RefusesTextThatIsNotASavedState) {
    const std::string valid = SampleState().ToJsonText();
    // Besides empty text and JSON of the wrong shape, three entries damage a good save: cut in
    // half, followed by a stray brace, and preceded by the byte 0xFF, which cannot occur in UTF-8.
    const std::string texts[] = {"",
                                 " ",
                                 "{",
                                 "null",
                                 "[]",
                                 "42",
                                 "\"levelData\"",
                                 "{}",
                                 valid.substr(0, valid.size() / 2),
                                 valid + "}",
                                 "\xFF" + valid};
    for (const std::string& text : texts) {
        EXPECT_FALSE(LevelState::FromJsonText(text).has_value()) << text;
    }
    // Shows that the three damaged texts were refused for the damage and not for the save they
    // were made from.
    EXPECT_TRUE(LevelState::FromJsonText(valid).has_value());
}

}  // namespace
}  // namespace glyphora
