/*
 * Checks the fixed tutorial board: three translated words of three letters each, laid on set cells
 * of a 3 × 3 board. The words come through a translator callback that reads the fixture's map, so
 * a test can change a translation before composing. The optional pack id decides whether the
 * level's game data describes that pack's next level or a special tutorial game, and a translation
 * of the wrong length is reported and then raised as an error.
 */
#include "core/generation/composition/TutorialLevelComposer.h"

#include "core/generation/composition/ComposerTestSupport.h"
#include "core/generation/composition/LevelCompositionError.h"
#include "data/records/PlayedLevelAnalyst.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace glyphora::test {
namespace {

class TutorialLevelComposerTest : public ComposerTest {
protected:
    TutorialLevelComposerTest() {
        PacksDataManager::LoadCatalogue("en", R"({"packs": [
            {"id": "A", "words": "cat", "levelsamount": 10}, {"id": "B", "words": "dog", "levelsamount": 10}]})");
    }

    // The lambda reads the map when it is called, so later changes to a translation take effect.
    // It holds the fixture's pointer and must not outlive it. A term missing from the map makes
    // at() throw, so a request for an unexpected term cannot pass unnoticed.
    TutorialLevelComposer::Translator Translations() const {
        return [this](std::string_view term) { return translations.at(std::string(term)); };
    }

    // The second word is Cyrillic: three letters but six bytes in UTF-8, so a length counted in
    // bytes would wrongly refuse it.
    std::map<std::string, std::string> translations{
        {"Tutorial word 1", "sun"}, {"Tutorial word 2", "кот"}, {"Tutorial word 3", "owl"}};
};

// Cells in letter order, so a comparison checks the path of the word and not just the area it
// covers.
std::vector<std::pair<int32_t, int32_t>> Cells(const LevelWord& word) {
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (const Letter& letter : word.Letters()) {
        cells.emplace_back(letter.Position().X(), letter.Position().Y());
    }
    return cells;
}

TEST_F(TutorialLevelComposerTest, TheThreeTranslatedWordsLieOnTheirFixedCells) {
    const LevelData level = TutorialLevelComposer::ComposeLevelData(std::nullopt, Translations(), crashes);

    EXPECT_EQ(level.GridDimen(), 3);
    EXPECT_TRUE(level.PackWord().empty());
    ASSERT_EQ(level.Words().size(), 3U);
    EXPECT_EQ(level.Words()[0].Word(), u"sun");
    EXPECT_EQ(level.Words()[1].Word(), u"кот");
    EXPECT_EQ(level.Words()[2].Word(), u"owl");
    using Path = std::vector<std::pair<int32_t, int32_t>>;
    // The first two words each turn a corner and the third runs straight along x = 2. Together
    // they fill the 9 cells.
    EXPECT_EQ(Cells(level.Words()[0]), (Path{{0, 1}, {0, 0}, {1, 0}}));
    EXPECT_EQ(Cells(level.Words()[1]), (Path{{1, 1}, {1, 2}, {0, 2}}));
    EXPECT_EQ(Cells(level.Words()[2]), (Path{{2, 0}, {2, 1}, {2, 2}}));
    EXPECT_TRUE(CoversBoardOnce(level));
}

TEST_F(TutorialLevelComposerTest, WithAPackIdTheCollectorIsThePacksNextLevel) {
    PacksDataManager::SetPackProgress("B", 4, true);
    const LevelData level = TutorialLevelComposer::ComposeLevelData("B", Translations(), crashes);
    const PlayedLevelData& data = level.Analytic()->GetGameData();

    EXPECT_EQ(data.packId, "B");
    EXPECT_EQ(data.levelNumber, 4);
    // The 10 levels of pack A come first, so level 4 of pack B is number 10 + 4 = 14.
    EXPECT_EQ(data.globalLevel, 14);
    EXPECT_EQ(data.levelManagerId, "tutorial_lm");
    EXPECT_EQ(data.levelDescriptor, LevelDescriptor(3, WordSizeLimits(3, 3), 1, 0));
    EXPECT_TRUE(data.packWord.empty());
}

TEST_F(TutorialLevelComposerTest, WithoutAPackIdTheCollectorIsTheSpecialTutorialOne) {
    const LevelData level = TutorialLevelComposer::ComposeLevelData(std::nullopt, Translations(), crashes);
    const PlayedLevelData& data = level.Analytic()->GetGameData();

    EXPECT_EQ(data.gameId, "tutorial_game");
    EXPECT_EQ(data.levelManagerId, "tutorial_lm");
    EXPECT_EQ(data.globalLevel, 0);
}

TEST_F(TutorialLevelComposerTest, ATranslationThatIsNotThreeLettersLongIsReportedAndRefused) {
    // One translation is too long and another too short. The first two words stay valid, so the
    // report must name the third term.
    for (const char* wrong : {"owls", "ow", ""}) {
        translations["Tutorial word 3"] = wrong;
        crashes.messages.clear();
        EXPECT_THROW(TutorialLevelComposer::ComposeLevelData(std::nullopt, Translations(), crashes),
                     LevelCompositionError)
            << wrong;
        EXPECT_EQ(crashes.messages,
                  (std::vector<std::string>{"Tutorial word is not three letters long: Tutorial word 3"}));
    }
}

}  // namespace
}  // namespace glyphora::test
