/*
 * Runs the composer end to end over a made-up dictionary and a two-pack catalogue, and checks the
 * board, the words, the stored history, the analytics calls and the crash reports. A test sets a
 * pack's progress to choose the level and the remote values to choose the manager and the
 * exclusion window, then composes. The store, recorders, catalogue and dictionary are shared with
 * the composer, so a composition can affect the next one in the same test. The failure tests also
 * hold that an attempt which raises leaves no history behind.
 */
#include "core/generation/composition/LevelComposer.h"

#include "core/generation/composition/ComposerTestSupport.h"
#include "core/generation/composition/LevelCompositionError.h"
#include "core/generation/levels/AbstractLevelManager.h"
#include "core/model/LevelJson.h"
#include "data/records/PlayedLevelAnalyst.h"
#include "engine/EngineTestSupport.h"
#include "engine/text/Utf.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace glyphora::test {
namespace {

class LevelComposerTest : public ComposerTest {
protected:
    // Runs after the base constructor, which has just emptied the dictionary. Every test here
    // therefore starts with 40 words of each length from 3 to 12, unless it resets the dictionary
    // itself.
    LevelComposerTest() {
        WordsDataManager::Instance().AddGameWords(FixtureGameWords(40));
        PacksDataManager::LoadCatalogue("en", R"({"packs": [
            {"id": "A", "words": "cat, lion", "levelsamount": 60},
            {"id": "B", "words": "dog", "levelsamount": 100}]})");
    }

    // Keeps the order of the level's words, so comparing two results also compares the order, not
    // just the choice of words.
    std::vector<std::u16string> Words(const LevelData& level) const {
        std::vector<std::u16string> words;
        for (const LevelWord& word : level.Words()) {
            words.push_back(word.Word());
        }
        return words;
    }

    // Stores a played record of pack A's level with these words, as a solved level would.
    static void RecordPlayed(int32_t levelNumber, std::vector<std::u16string> words) {
        PlayedLevelData data;
        data.packId = "A";
        data.levelNumber = levelNumber;
        // The global number equals the level number only because A is the first pack in the
        // catalogue. A record for pack B would need A's 60 levels added.
        data.globalLevel = levelNumber;
        data.levelWords = std::move(words);
        PlayedLevelsDataManager::SetPlayedLevelData(data);
    }

    // The stored text form: dimensions joined by commas, newest first, and empty when nothing has
    // been composed.
    std::string Dimens() const { return LevelComposer::History().PreviousGeneratedLevelsDimensText(); }
};

TEST_F(LevelComposerTest, ComposingTheSameLevelTwiceGivesTheSameBoardAndWordsAndGrowsTheHistoryOnce) {
    PacksDataManager::SetPackProgress("A", 3, true);
    const LevelData first = LevelComposer::ComposeLevelData("A");
    const LevelData second = LevelComposer::ComposeLevelData("A");

    EXPECT_EQ(LevelDataToJson(first)["words"], LevelDataToJson(second)["words"]);
    EXPECT_EQ(first.GridDimen(), second.GridDimen());
    // One entry after two compositions: composing level 3 again must not add its dimension a
    // second time.
    EXPECT_EQ(Dimens(), std::to_string(first.GridDimen()));
    EXPECT_EQ(LevelComposer::History().PreviousGeneratedGlobalLevelNumber(), 3);
    // Both generations are reported, each with the history as it stood before that composition.
    ASSERT_EQ(levelAnalytics.calls.size(), 2U);
    EXPECT_EQ(levelAnalytics.calls[0], "level_generated " + first.Analytic()->GetGameData().gameId + " ");
    EXPECT_EQ(levelAnalytics.calls[1], "level_generated " + second.Analytic()->GetGameData().gameId + " " +
                                           std::to_string(first.GridDimen()));
    EXPECT_TRUE(CoversBoardOnce(first));
}

TEST_F(LevelComposerTest, TheHistoryKeepsTheNewestThirtyDimensionsNewestFirst) {
    std::vector<int32_t> composed;
    // 31 levels are one more than the history holds, so the dimension of level 0 must drop out.
    // Inserting at the front mirrors the newest-first order, and the resize to 30 below removes
    // that same oldest entry.
    for (int32_t level = 0; level < 31; ++level) {
        PacksDataManager::SetPackProgress("B", level, true);
        composed.insert(composed.begin(), LevelComposer::ComposeLevelData("B").GridDimen());
    }
    composed.resize(30);
    EXPECT_EQ(LevelComposer::History().PreviousGeneratedLevelsDimens(), composed);
}

TEST_F(LevelComposerTest, TheHistoryReadsBackSkippingEmptyAndDamagedPieces) {
    // The pieces are 7, empty, 5, x, 6 and empty. Only the three numbers survive, in their order,
    // and a bad piece does not end the reading.
    store->SetString("PreviousGeneratedLevelsDimens", "7,,5,x,6,");
    EXPECT_EQ(LevelComposer::History().PreviousGeneratedLevelsDimens(), (std::vector<int32_t>{7, 5, 6}));
}

TEST_F(LevelComposerTest, WordsOfLevelsPlayedInTheWindowAreExcluded) {
    PacksDataManager::SetPackProgress("A", 3, true);
    // Window 0 gives the baseline. Composing the same level again repeats its words, so any later
    // difference comes from the exclusion alone.
    remote.ints["exclude_duplicated_words_levels_number"] = 0;
    const std::vector<std::u16string> unrestricted = Words(LevelComposer::ComposeLevelData("A"));

    // Level 0 lies inside a window of 7 levels before level 3, level 2 inside a window of 1.
    RecordPlayed(0, unrestricted);
    EXPECT_EQ(Words(LevelComposer::ComposeLevelData("A")), unrestricted) << "window 0 excludes nothing";

    remote.ints["exclude_duplicated_words_levels_number"] = 1;
    EXPECT_EQ(Words(LevelComposer::ComposeLevelData("A")), unrestricted)
        << "level 0 is outside a window of 1";

    remote.ints["exclude_duplicated_words_levels_number"] = 7;
    const std::vector<std::u16string> restricted = Words(LevelComposer::ComposeLevelData("A"));
    // Not a single baseline word may return. No exception is made for a pack word, unlike the
    // check used for the shipped packs.
    for (const std::u16string& word : restricted) {
        EXPECT_EQ(std::count(unrestricted.begin(), unrestricted.end(), word), 0) << ToUtf8(word);
    }
}

TEST_F(LevelComposerTest, AnUnknownManagerIdIsReportedAndTheSimpleManagerComposes) {
    remote.strings["level_manager_id"] = "lm_missing";
    const LevelData level = LevelComposer::ComposeLevelData("A");
    EXPECT_EQ(crashes.messages, (std::vector<std::string>{"Missing level manager for id lm_missing"}));
    // The simple manager's board is 5 wide, whereas lm1 would start pack A on a board of 3.
    EXPECT_EQ(level.GridDimen(), 5);
    EXPECT_EQ(level.Analytic()->GetGameData().levelManagerId, "lm_simple");
}

TEST_F(LevelComposerTest, TheDebugManagerComposesAndIsLoggedAsAnErrorEachTime) {
    remote.strings["level_manager_id"] = "debug_lm2";
    for (int time = 1; time <= 2; ++time) {
        EXPECT_EQ(LevelComposer::ComposeLevelData("A").Analytic()->GetGameData().levelManagerId, "debug_lm2");
        // The log keeps its lines across both rounds, so the count must equal the round number. A
        // message logged only once would fail in the second round.
        EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(),
                             std::pair<LogLevel, std::string>(LogLevel::Error, "Used debug level manager!")),
                  time);
    }
}

TEST_F(LevelComposerTest, EveryRegisteredIdAnswersItsManager) {
    for (const char* id : {"lm_simple", "lm1", "lm2", "debug_lm2", "lm1r", "lm1r_v2_seeds", "lm_ai_v1"}) {
        const AbstractLevelManager* manager = LevelComposer::FindLevelManager(id);
        ASSERT_NE(manager, nullptr) << id;
        EXPECT_EQ(manager->LevelManagerId(), id);
    }
    // The daily level carries this id in its game data, yet looking it up by id finds nothing.
    EXPECT_EQ(LevelComposer::FindLevelManager("lm_daily"), nullptr);
}

TEST_F(LevelComposerTest, ABoardTheChosenManagerCannotCutFallsBackToTheSimpleManager) {
    // A seven-letter pack word cannot lie on the 3 × 3 board of lm1's first level with rows of 3 or more.
    PacksDataManager::LoadCatalogue("en",
                                    R"({"packs": [{"id": "A", "words": "giraffe", "levelsamount": 5}]})");
    // On the 3 × 3 board the word leaves 9 - 7 = 2 cells, too few for another row of 3. The simple
    // manager's 5 × 5 board leaves 18.
    const LevelData level = LevelComposer::ComposeLevelData("A");

    // Exactly one report: the chosen manager's failure is recorded, and the fallback that succeeds
    // adds nothing.
    ASSERT_EQ(crashes.messages.size(), 1U);
    EXPECT_TRUE(
        crashes.messages[0].starts_with("Can't generate rows for packId: A number: 0 With level manager id: "
                                        "lm1 LevelDescriptor\nBoardDimen 3"))
        << crashes.messages[0];
    EXPECT_TRUE(crashes.messages[0].ends_with("\npack word: giraffe"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't generate rows for packId: A"));
    EXPECT_EQ(level.GridDimen(), 5);
    EXPECT_EQ(level.Analytic()->GetGameData().levelManagerId, "lm_simple");
    const std::vector<std::u16string> words = Words(level);
    // The fallback must still place the pack word, and place it once.
    EXPECT_EQ(std::count(words.begin(), words.end(), u"giraffe"), 1);
    EXPECT_TRUE(CoversBoardOnce(level));
}

TEST_F(LevelComposerTest, ABoardNoManagerCanCutRaisesTheCompositionErrorAndStoresNothing) {
    PacksDataManager::LoadCatalogue(
        "en", R"({"packs": [{"id": "A", "words": "abcdefghijklmnopqrstuvwxyzabcd", "levelsamount": 5}]})");
    // The pack word has 30 letters, more than the 25 cells of the simple manager's board, so the
    // fallback fails too.
    EXPECT_THROW(LevelComposer::ComposeLevelData("A"), LevelCompositionError);
    // The first report is for the chosen manager and the second for the simple one that was tried
    // after it.
    ASSERT_EQ(crashes.messages.size(), 2U);
    EXPECT_TRUE(crashes.messages[1].starts_with("Can't generate rows with the simple level manager"));
    EXPECT_EQ(Dimens(), "");
    // -1 stands for no level composed yet, so a failed attempt must not move the number to 0.
    EXPECT_EQ(LevelComposer::History().PreviousGeneratedGlobalLevelNumber(), -1);
    EXPECT_TRUE(levelAnalytics.calls.empty());
}

TEST_F(LevelComposerTest, WordFillingThatGivesUpRaisesTheCompositionErrorOnceReported) {
    struct Case {
        const char* name;
        std::vector<std::u16string> dictionary;
    };
    // Rows of three cannot cover a 5 × 5 board by themselves, since 8 × 3 = 24 leaves one cell
    // over. The second dictionary has only three-letter words, so at least one row finds no word.
    const std::vector<Case> cases{
        {"no game words at all", {}},
        {"no words of a row's length", {u"abc", u"abd", u"abe", u"abf"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The dictionary is a shared instance that the fixture's constructor has already filled.
        // It is replaced for each case so that the fixture's words cannot fill the rows.
        WordsDataManager::ResetInstance();
        WordsDataManager::Instance().AddGameWords(each.dictionary);
        crashes.messages.clear();
        PacksDataManager::SetPackProgress("B", 1, true);   // no pack word, lm1 board 3 with words up to 5
        remote.strings["level_manager_id"] = "lm_simple";  // board 5: some row is longer than 3
        try {
            LevelComposer::ComposeLevelData("B");
            ADD_FAILURE() << "composed without words";
        } catch (const LevelCompositionError& error) {
            ASSERT_FALSE(crashes.messages.empty());
            // The last report and the exception must carry the same text, so either one identifies
            // the failure.
            EXPECT_EQ(crashes.messages.back(), error.what());
            EXPECT_TRUE(std::string(error.what()).starts_with("Can't fill words for packId: B"));
        }
    }
    EXPECT_EQ(Dimens(), "");
}

TEST_F(LevelComposerTest, TheDailyLevelHasNoPackWordAndLeavesTheHistoryAlone) {
    // A history is stored beforehand so that both an added entry and a cleared list would show up
    // at the end.
    store->SetString("PreviousGeneratedLevelsDimens", "6,5");
    const LevelData daily = LevelComposer::ComposeDailyData();

    EXPECT_EQ(daily.GridDimen(), 10);
    EXPECT_TRUE(daily.PackWord().empty());
    EXPECT_TRUE(CoversBoardOnce(daily));
    for (const LevelWord& word : daily.Words()) {
        EXPECT_GE(word.Word().size(), 4U);
    }
    const PlayedLevelData& data = daily.Analytic()->GetGameData();
    EXPECT_EQ(data.gameId, "daily_game");
    EXPECT_EQ(data.levelManagerId, "lm_daily");
    // The text ends in a space with no dimensions after it: the daily level is reported with an
    // empty history even though the store holds \"6,5\".
    EXPECT_EQ(levelAnalytics.calls, (std::vector<std::string>{"level_generated daily_game "}));
    EXPECT_EQ(Dimens(), "6,5");
    EXPECT_EQ(LevelComposer::History().PreviousGeneratedGlobalLevelNumber(), -1);
}

}  // namespace
}  // namespace glyphora::test
