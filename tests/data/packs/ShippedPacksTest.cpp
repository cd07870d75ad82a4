/*
 * Checks the pack catalogue of each language in the assets directory against the game's pack rules
 * and against the English catalogue. The suite runs once per entry of WordFiles::LANGUAGES: SetUp
 * configures the pack manager and loads that language's dictionary, then the test loads the
 * English catalogue, notes its ids, and loads the language's own over it. Both catalogues pass
 * through the one PacksDataManager instance, so the order of the loads matters.
 */
#include "core/words/WordFiles.h"
#include "core/words/WordsDataManager.h"
#include "data/PlayerDataTestSupport.h"
#include "data/packs/PacksDataManager.h"
#include "engine/text/Utf.h"
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace glyphora::test {
namespace {

// Without the environment variable the path is relative, so the tests must then run from the
// directory that holds "assets".
std::filesystem::path AssetsRoot() {
    const char* root = std::getenv("GLYPHORA_ASSETS");
    return root ? std::filesystem::path(root) : std::filesystem::path("assets");
}

// Copies the ids out, so a list taken from one catalogue can still be compared after another has
// been loaded.
std::vector<std::string> PackIds() {
    std::vector<std::string> ids;
    for (const PackData& pack : PacksDataManager::Instance().Packs()) {
        ids.push_back(pack.Id);
    }
    return ids;
}

// The shipped catalogue of one language, read as the game reads it, with that language's dictionary.
class ShippedPacks : public ::testing::TestWithParam<std::string_view> {
protected:
    void SetUp() override {
        PacksDataManager::Configure(*store, analytics);
        ASSERT_TRUE(WordFiles::LoadLanguage(dictionary, AssetsRoot(), GetParam()));
    }

    void LoadCatalogue(std::string_view language) const {
        const auto text = WordFiles::ReadScrambled(AssetsRoot() / std::string(language) / "packs.json");
        ASSERT_TRUE(text.has_value()) << language;
        PacksDataManager::LoadCatalogue(language, *text);
    }

    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInMemory();
    RecordingAnalytics analytics;
    WordsDataManager dictionary;
};

TEST_P(ShippedPacks, TheCatalogueKeepsThePackRulesAndTheThemesOfTheEnglishOne) {
    LoadCatalogue("en");
    // Must be taken before the next load, after which the shared instance answers for the tested
    // language.
    const std::vector<std::string> englishIds = PackIds();
    LoadCatalogue(GetParam());
    const std::vector<PackData>& packs = PacksDataManager::Instance().Packs();

    // Vector equality compares order as well as content: a theme must stand at the same position
    // in every language.
    EXPECT_EQ(PackIds(), englishIds);
    ASSERT_GE(packs.size(), 24u);
    EXPECT_EQ(std::count_if(packs.begin(), packs.end(),
                            [](const PackData& pack) { return pack.Type == PackType::TimeChallenge; }),
              2);
    for (size_t i = 0; i < packs.size(); ++i) {
        const PackData& pack = packs[i];
        SCOPED_TRACE(pack.Id);
        // The first pack is a short one of 6 to 8 levels; the others hold 10 to 30.
        if (i == 0) {
            EXPECT_GE(pack.LevelsAmount, 6);
            EXPECT_LE(pack.LevelsAmount, 8);
        } else {
            EXPECT_GE(pack.LevelsAmount, 10);
            EXPECT_LE(pack.LevelsAmount, 30);
        }
        EXPECT_FALSE(pack.Title.empty());
        // Counted in UTF-16 units, because in UTF-8 a Cyrillic letter takes two bytes and the same
        // limits would mean half the text.
        const size_t descriptionLength = ToUtf16(pack.Description).size();
        EXPECT_GE(descriptionLength, 250u);
        EXPECT_LE(descriptionLength, 700u);

        EXPECT_GE(pack.Words.size(), 2u);
        // A pack may have fewer theme words than levels, but not more.
        EXPECT_LE(pack.Words.size(), static_cast<size_t>(pack.LevelsAmount));
        const size_t longest = i < 2 ? 5 : 8;  // the first two packs' boards start at 3 × 3
        for (const std::u16string& word : pack.Words) {
            EXPECT_GE(word.size(), 3u) << ToUtf8(word);
            EXPECT_LE(word.size(), longest) << ToUtf8(word);
            const int32_t length = static_cast<int32_t>(word.size());
            // Fatal, so the list for this length is fetched only when the dictionary has one.
            ASSERT_TRUE(dictionary.ContainsWordsForAmount(length)) << ToUtf8(word);
            const auto& gameWords = dictionary.GetWordsByLength(length);
            EXPECT_NE(std::find(gameWords.begin(), gameWords.end(), word), gameWords.end())
                << "not a game word: " << ToUtf8(word);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedPacks, ::testing::ValuesIn(WordFiles::LANGUAGES),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so a code of the form "xx-YY" becomes "xx_YY".
                             std::string name(info.param);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace glyphora::test
