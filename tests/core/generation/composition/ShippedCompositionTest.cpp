/*
 * Composes the levels of every pack in each shipped language and checks the rules that must hold
 * for real words, not exact boards. SetUp loads one language's dictionary and catalogue into the
 * shared managers, the test walks the packs by setting their progress, and CheckLevel judges each
 * composed level. Remote values and played records persist from one level to the next, so the loop
 * sets the manager and the window again before it relies on them.
 */
#include "core/generation/composition/ComposerTestSupport.h"
#include "core/generation/composition/LevelComposer.h"
#include "core/words/WordFiles.h"
#include "data/player/DataManager.h"
#include "data/records/PlayedLevelAnalyst.h"
#include "engine/text/Utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace glyphora::test {
namespace {

// The environment variable takes priority. Without it the path is relative, so the tests must be
// started from a directory that contains the assets folder.
std::filesystem::path AssetsRoot() {
    const char* root = std::getenv("GLYPHORA_ASSETS");
    return root ? std::filesystem::path(root) : std::filesystem::path("assets");
}

constexpr std::array<const char*, 3> USER_IDS{"Ab3dE5gH7", "zz", "U0000000000000001"};

// The test parameter is the language, used both for loading the words and as the name of the
// folder holding its packs.
class ShippedCompositionTest : public ComposerTest, public ::testing::WithParamInterface<std::string_view> {
protected:
    void SetUp() override {
        const std::string_view language = GetParam();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so missing assets are
        // reported here and not as a long run of failed levels.
        ASSERT_TRUE(WordFiles::LoadLanguage(WordsDataManager::Instance(), AssetsRoot(), language));
        const auto catalogue = WordFiles::ReadScrambled(AssetsRoot() / std::string(language) / "packs.json");
        ASSERT_TRUE(catalogue.has_value());
        PacksDataManager::LoadCatalogue(language, *catalogue);
    }

    // The invariants of one composed pack level, `excluded` being words the level must not draw.
    void CheckLevel(const PackData& pack, int32_t level, const LevelData& composed,
                    const std::vector<std::u16string>& excluded) {
        SCOPED_TRACE(pack.Id + " level " + std::to_string(level) + ": " + composed.ToString());
        EXPECT_TRUE(CoversBoardOnce(composed));

        // Empty for a level that carries no pack word. The expected word is then an empty text,
        // and the row count at the end must be 0.
        const auto wordIndex =
            PackWordIndexOfLevel(pack.LevelsAmount, static_cast<int32_t>(pack.Words.size()), level);
        const std::u16string expectedPackWord = wordIndex ? pack.Words[static_cast<size_t>(*wordIndex)] : u"";
        EXPECT_EQ(composed.PackWord(), expectedPackWord);

        const WordsDataManager& dictionary = WordsDataManager::Instance();
        std::set<std::u16string> distinct;
        int packWordRows = 0;
        for (const LevelWord& word : composed.Words()) {
            const std::u16string& text = word.Word();
            EXPECT_EQ(text.size(), word.Letters().size());
            // This comes before the pack word is let through below, so a pack word that was also
            // drawn as an ordinary word is caught as a duplicate.
            EXPECT_TRUE(distinct.insert(text).second) << "twice: " << ToUtf8(text);
            // The pack word skips both checks below. It need not be in the dictionary, and it may
            // be in the excluded list, because that list is taken from an earlier composition of
            // the same level.
            if (!expectedPackWord.empty() && text == expectedPackWord) {
                ++packWordRows;
                continue;
            }
            const auto& sameLength = dictionary.GetWordsByLength(static_cast<int32_t>(text.size()));
            EXPECT_NE(std::find(sameLength.begin(), sameLength.end(), text), sameLength.end())
                << "not a game word: " << ToUtf8(text);
            EXPECT_EQ(std::find(excluded.begin(), excluded.end(), text), excluded.end())
                << "excluded: " << ToUtf8(text);
        }
        EXPECT_EQ(packWordRows, expectedPackWord.empty() ? 0 : 1);
    }

    static std::vector<std::u16string> Texts(const LevelData& level) {
        std::vector<std::u16string> texts;
        for (const LevelWord& word : level.Words()) {
            texts.push_back(word.Word());
        }
        return texts;
    }
};

// Every level of every pack with the default manager. At each pack's first, middle and last level
// (levels with and without a pack word) also "lm1r" for one of a few players, and the exclusion: the
// words of the level composed without exclusions are stored as the previous level's record, and the
// level composed again must avoid every one of them.
TEST_P(ShippedCompositionTest, EveryPackComposesCoveredBoardsOfDistinctGameWordsAndItsPackWords) {
    const std::vector<PackData> packs = PacksDataManager::Instance().Packs();
    ASSERT_FALSE(packs.empty());
    size_t player = 0;
    for (const PackData& pack : packs) {
        // A set, so short packs are not sampled twice: a pack of 2 levels gives 0, 1 and 1, which
        // leaves two samples.
        const std::set<int32_t> sampled{0, pack.LevelsAmount / 2, pack.LevelsAmount - 1};
        for (int32_t level = 0; level < pack.LevelsAmount; ++level) {
            PacksDataManager::SetPackProgress(pack.Id, level, true);
            // Reset for each level, because a sampled level leaves \"lm1r\" and possibly a window
            // of 7 behind. With the window at 0, the records stored for earlier levels cannot
            // restrict this composition.
            remote.strings["level_manager_id"] = "lm1";
            remote.ints["exclude_duplicated_words_levels_number"] = 0;
            const LevelData unrestricted = LevelComposer::ComposeLevelData(pack.Id);
            CheckLevel(pack, level, unrestricted, {});
            if (!sampled.contains(level)) {
                continue;
            }
            // Level 0 has no level before it to hold the record, so the exclusion is tested from
            // level 1 on.
            if (level > 0) {
                PlayedLevelData previous;
                previous.packId = pack.Id;
                previous.levelNumber = level - 1;
                previous.levelWords = Texts(unrestricted);
                PlayedLevelsDataManager::SetPlayedLevelData(previous);
                remote.ints["exclude_duplicated_words_levels_number"] = 7;
                CheckLevel(pack, level, LevelComposer::ComposeLevelData(pack.Id), previous.levelWords);
            }
            remote.strings["level_manager_id"] = "lm1r";
            // The counter runs on across packs, so the sampled levels take the ids in turn: first,
            // second, third, then the first again.
            DataManager::SetUserID(USER_IDS[player++ % USER_IDS.size()]);
            // The window may still be 7 here. The empty list only means that exclusion is not
            // checked for this manager.
            CheckLevel(pack, level, LevelComposer::ComposeLevelData(pack.Id), {});
        }
    }
    // A manager that cannot cut a board is reported even when the fallback succeeds, so an empty
    // list shows that no level needed the fallback. front() is evaluated only when the check
    // fails, and then the list has an entry.
    EXPECT_TRUE(crashes.messages.empty()) << crashes.messages.front();
}

// GoogleTest allows only letters, digits and underscores in these names, so a hyphen in a language
// code has to be replaced.
INSTANTIATE_TEST_SUITE_P(ShippedLanguages, ShippedCompositionTest, ::testing::ValuesIn(WordFiles::LANGUAGES),
                         [](const auto& info) {
                             std::string name(info.param);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace glyphora::test
