#pragma once

#include "core/generation/composition/LevelComposer.h"
#include "core/generation/levels/LevelManagersConfig.h"
#include "core/model/LevelData.h"
#include "core/words/WordsDataManager.h"
#include "data/packs/PacksDataManager.h"
#include "data/records/RecordsTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace glyphora::test {

/// `count` distinct made-up words of each length from 3 to 12: few enough that a level draws from a small
/// share, so an exclusion or a repeat the composer lets through shows up.
inline std::vector<std::u16string> FixtureGameWords(int count) {
    std::vector<std::u16string> words;
    for (int length = 3; length <= 12; ++length) {
        for (int index = 0; index < count; ++index) {
            std::u16string word;
            int rest = index;
            for (int i = 0; i < length; ++i) {
                word += static_cast<char16_t>(u'a' + rest % 26);
                rest = rest / 26 + i + length;  // vary the tail so words differ beyond the first letters
            }
            words.push_back(word);
        }
    }
    return words;
}

/// The records fixture with every remote value composition reads at its default, the managers' reader
/// installed and the composer configured over the fixture's store and recorders. The dictionary is left
/// to each test; it is emptied afterwards.
class ComposerTest : public RecordsTest {
protected:
    ComposerTest() {
        remote.floats.insert({{"static_descriptor_correction_exp", 0.4F},
                              {"words_difficulty_correction_exp", 0.75F},
                              {"lm1_difficult_acceleration", 0.003F},
                              {"lm2_difficulty_per_pack_acceleration", 0.0005F},
                              {"lm2_difficulty_per_pack_level_acceleration", 0.1F},
                              {"lm2_difficulty_per_pack_exp", 0.6F},
                              {"lm2_difficulty_per_pack_inside_correction_exp", 0.6F},
                              {"lm2_difficulty_per_pack_low_restriction", 0.02F}});
        remote.strings["level_manager_id"] = "lm1";
        remote.ints["exclude_duplicated_words_levels_number"] = 7;
        LevelManagersConfig::SetRemoteReader(&remote);
        LevelComposer::Configure({*store, crashes, levelAnalytics});
        WordsDataManager::ResetInstance();
    }
    ~ComposerTest() override {
        LevelManagersConfig::SetRemoteReader(nullptr);
        WordsDataManager::ResetInstance();
    }
};

/// Every cell of the level's board is covered by exactly one letter.
inline ::testing::AssertionResult CoversBoardOnce(const LevelData& level) {
    std::set<std::pair<int32_t, int32_t>> cells;
    size_t letters = 0;
    for (const LevelWord& word : level.Words()) {
        for (const Letter& letter : word.Letters()) {
            const LetterPosition& at = letter.Position();
            if (at.X() < 0 || at.Y() < 0 || at.X() >= level.GridDimen() || at.Y() >= level.GridDimen()) {
                return ::testing::AssertionFailure() << "letter outside the board in " << level.ToString();
            }
            cells.insert({at.X(), at.Y()});
            ++letters;
        }
    }
    const auto expected = static_cast<size_t>(level.GridDimen() * level.GridDimen());
    if (cells.size() != expected || letters != expected) {
        return ::testing::AssertionFailure() << letters << " letters on " << cells.size() << " of "
                                             << expected << " cells in " << level.ToString();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace glyphora::test
