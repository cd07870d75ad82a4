/*
 * Checks the word files of each shipped language as they stand on disk, once per entry of the
 * parameter list at the end. The tests read the frequency list and the game words through
 * ReadText, then either load both into a dictionary or parse a text directly to inspect single
 * words. Hand-kept lists under tools supply the words that must not appear. The last test replays
 * the load's random draws on a standard generator. The log sink and the global generator are
 * shared by the process, so the tests set and reset them around the load.
 */
#include "core/words/WordFileParsing.h"
#include "core/words/WordFiles.h"
#include "core/words/WordsDataManager.h"
#include "core/words/WordsLoading.h"
#include "engine/log/Log.h"
#include "engine/random/GlobalRandom.h"
#include "engine/text/Utf.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

namespace glyphora {
namespace {

struct ShippedLanguage {
    std::string code;
    std::u16string letters;  // every letter a word of the language may use, lowercase
};

// GoogleTest prints a parameter through this operator, so a failure shows the language code and
// not the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ShippedLanguage& language) {
    return out << language.code;
}

// Without the environment variable the path is relative, so the tests must then run from the
// directory that holds "assets".
std::filesystem::path AssetsRoot() {
    const char* root = std::getenv("GLYPHORA_ASSETS");
    return root ? std::filesystem::path(root) : std::filesystem::path("assets");
}

// tools/words/<lang>/<name>: words separated by blanks or lines, '#' starting a comment; empty when
// the language has no such list.
std::unordered_set<std::u16string> ReadWordList(const std::string& language, const std::string& name) {
    // The tools directory is looked up beside the assets root. A file that can't be opened makes
    // the first getline fail, which is how a missing list comes back empty.
    std::ifstream file(AssetsRoot() / ".." / "tools" / "words" / language / name);
    std::unordered_set<std::u16string> words;
    std::string line;
    while (std::getline(file, line)) {
        // Without a '#', find returns npos and substr keeps the whole line. "foo bar # baz" gives
        // "foo" and "bar".
        std::istringstream tokens(line.substr(0, line.find('#')));
        std::string word;
        while (tokens >> word) {
            words.insert(ToUtf16(word));
        }
    }
    return words;
}

// Nothing is lost to case or normal form: the word is its own lowercase NFC form.
bool IsLowercaseNfc(const std::u16string& word) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    // The false flag says the buffer need not end in a zero. This constructor borrows the
    // characters without copying them, so the text must not outlive the word.
    const icu::UnicodeString text(false, word.data(), static_cast<int32_t>(word.size()));
    icu::UnicodeString lower(text);
    // The root locale keeps the result the same on each machine; a Turkish locale, for instance,
    // would lowercase "I" to a dotless letter.
    lower.toLower(icu::Locale::getRoot());
    // The status is tested first because the normalizer may be used only if it was obtained, and
    // again after isNormalized, which can fail too.
    return U_SUCCESS(status) && nfc->isNormalized(text, status) && U_SUCCESS(status) && lower == text;
}

class ShippedWords : public ::testing::TestWithParam<ShippedLanguage> {
protected:
    std::string ReadText(std::string_view name) const {
        const auto text = WordFiles::ReadScrambled(
            WordFiles::PathOf(AssetsRoot(), GetParam().code, name, WordFiles::FREQUENCIES_FILE_EXTENSION));
        // A missing file marks the test as failed but doesn't stop it: the caller goes on with an
        // empty text.
        EXPECT_TRUE(text.has_value()) << name << " of " << GetParam().code << " is missing";
        return text.value_or("");
    }
};

TEST_P(ShippedWords, GameWordsAreEnoughFamiliarLowercaseLettersAllInTheFrequencyList) {
    const std::string frequencies = ReadText(WordFiles::FREQUENCIES_FILE_NAME);
    const std::string gameWordsText = ReadText(WordFiles::DESCRIPTIONS_FILE_NAME);
    std::vector<std::string> logLines;
    // The sink writes to a local vector by reference, so it must be taken out again before the
    // test returns.
    Log::SetSink([&logLines](LogLevel, std::string_view line) { logLines.emplace_back(line); });
    WordsDataManager dictionary;
    LoadWordsFromTexts(dictionary, frequencies, gameWordsText);
    Log::SetSink({});
    // The message is built only when the expectation fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(logLines.empty()) << logLines.front().substr(0, 300);  // no missing word, no bad text

    // Least number of game words for each length: 300 for lengths 4 to 9, and 100 for the rarer 3
    // and 10 to 12.
    const std::map<int32_t, size_t> minimum{{3, 100}, {4, 300}, {5, 300},  {6, 300},  {7, 300},
                                            {8, 300}, {9, 300}, {10, 100}, {11, 100}, {12, 100}};
    for (const auto& [length, count] : minimum) {
        // Stops the test here because GetWordsByLength throws for a length without game words.
        ASSERT_TRUE(dictionary.ContainsWordsForAmount(length)) << "length " << length;
        EXPECT_GE(dictionary.GetWordsByLength(length).size(), count) << "length " << length;
    }
    EXPECT_EQ(dictionary.GetMinWordSize(), 3);
    EXPECT_EQ(dictionary.GetMaxWordSize(), 12);

    const auto blocked = ReadWordList(GetParam().code, "block.txt");
    // A wrong path would also give an empty list and let the blocked-word check pass without
    // testing anything. The second list has no such check, as a language may lack it.
    EXPECT_FALSE(blocked.empty());
    const auto notGame = ReadWordList(GetParam().code, "not_game.txt");
    const std::u16string& letters = GetParam().letters;
    std::vector<std::string> bad;
    for (const std::u16string& word : WordFileParsing::ParseGameWords(ToUtf16(gameWordsText))) {
        // The search goes by single UTF-16 units, so a letter written as a base letter plus a
        // combining mark fails at the mark.
        const bool lettersOnly = word.find_first_not_of(letters) == std::u16string::npos;
        if (!lettersOnly || !IsLowercaseNfc(word) || blocked.contains(word) || notGame.contains(word) ||
            word.size() > 12) {
            bad.push_back(ToUtf8(word));
        }
    }
    EXPECT_TRUE(bad.empty()) << bad.size() << " bad game words, first: " << bad.front();
}

TEST_P(ShippedWords, FrequencyListIsSortedNfcAndFreeOfBlockedWords) {
    const auto records =
        WordFileParsing::ParseFrequencies(ToUtf16(ReadText(WordFiles::FREQUENCIES_FILE_NAME)));
    EXPECT_GT(records.size(), 20'000u);
    EXPECT_LE(records.size(), 200'000u);  // keeps the start-up load fast
    const auto blocked = ReadWordList(GetParam().code, "block.txt");
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    ASSERT_TRUE(U_SUCCESS(status));
    // The views point into the words of the records, which must stay unchanged while this set is
    // in use.
    std::unordered_set<std::u16string_view> seen;
    std::vector<std::string> bad;
    for (size_t i = 0; i < records.size(); ++i) {
        const std::u16string& word = records[i].Word;
        const icu::UnicodeString text(false, word.data(), static_cast<int32_t>(word.size()));
        const bool sorted = i == 0 || records[i - 1].Frequency >= records[i].Frequency;
        // The insert into the seen set comes last, so a word is remembered only once its line has
        // passed the other checks. It returns false for a repeat, which makes the second line the
        // bad one.
        if (word.empty() || records[i].Frequency <= 0 || !sorted || !nfc->isNormalized(text, status) ||
            word.find_first_of(u" \t") != std::u16string::npos || blocked.contains(word) ||
            !seen.insert(word).second) {
            bad.push_back(ToUtf8(word));
        }
    }
    EXPECT_TRUE(bad.empty()) << bad.size() << " bad frequency lines, first: " << bad.front();
}

// The shipped files are long enough that some lines' draws are redrawn (de and pt-BR): the load
// still leaves the global generator where shuffling the lines on the standard generator did.
TEST_P(ShippedWords, LoadLeavesTheGlobalGeneratorWhereShufflingTheLinesDid) {
    const std::string frequencies = ReadText(WordFiles::FREQUENCIES_FILE_NAME);
    std::mt19937 standard(PARSER_RANDOM_SEED);
    // One draw below n for each step from the line count down to 2, with the results dropped
    // because only the generator's state matters. Three lines take a draw below 3 and one below 2.
    for (size_t n = WordFileParsing::ParseFrequencies(ToUtf16(frequencies)).size(); n > 1; --n) {
        std::uniform_int_distribution<int32_t>(0, static_cast<int32_t>(n) - 1)(standard);
    }
    // The reset keeps draws made by earlier tests from hiding a load that fails to seed the
    // generator.
    GlobalRandom::ResetForTests();
    WordsDataManager dictionary;
    LoadWordsFromTexts(dictionary, frequencies, ReadText(WordFiles::DESCRIPTIONS_FILE_NAME));
    // A long run of equal draws is needed, since one or two could match by chance from a different
    // state.
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(GlobalRandom::Range(1'000'000),
                  std::uniform_int_distribution<int32_t>(0, 999'999)(standard))
            << "draw " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedWords,
                         ::testing::Values(ShippedLanguage{"ru", u"абвгдежзийклмнопрстуфхцчшщъыьэюя"},
                                           ShippedLanguage{"en", u"abcdefghijklmnopqrstuvwxyz"},
                                           ShippedLanguage{"de", u"abcdefghijklmnopqrstuvwxyzäöüß"},
                                           ShippedLanguage{"id", u"abcdefghijklmnopqrstuvwxyz"},
                                           ShippedLanguage{"pt-BR",
                                                           u"abcdefghijklmnopqrstuvwxyzáâãàçéêíóôõú"}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "pt-BR" becomes "ptBR".
                             std::string name = info.param.code;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace glyphora
