// A shipped word file as it lies on disk (scrambled bytes), through the unscrambling and both text
// formats, and into a dictionary as the loading sequence fills it.
#include "FuzzSupport.h"

#include "core/words/WordFileParsing.h"
#include "core/words/WordsDataManager.h"
#include "core/words/WordsLoading.h"
#include "core/words/WordsUtils.h"
#include "engine/text/Utf.h"

#include <set>
#include <stdexcept>
#include <vector>

using namespace glyphora;

// Runs the same bytes through the byte readers and the readers of decoded text and demands equal
// results, then fills a dictionary from them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLogs();
    const std::vector<uint8_t> bytes(data, data + size);
    const std::string text = WordsUtils::Unzip(bytes);
    fuzz::Expect(WordsUtils::Zip(text) == bytes, "scrambling restores every byte");

    std::u16string wide;
    bool decoded = true;
    try {
        wide = ToUtf16(text);
    } catch (const std::invalid_argument&) {
        // With wide empty, the checks on decoded text further down still run but find no records
        // and no game words.
        wide.clear();
        decoded = false;
    }
    fuzz::Expect(IsUtf8(text) == decoded, "IsUtf8 accepts what ToUtf16 decodes");
    if (decoded) {
        // The byte readers the load uses split as the readers of the decoded text do.
        std::vector<std::u16string> expected;
        for (const WordFrequency& record : WordFileParsing::ParseFrequencies(wide)) {
            expected.push_back(record.Word);
        }
        WordFileParsing::FrequencyWordReader reader(text);
        // The batch holds 1 to 5 words depending on the input size (12 bytes give 1 + 12 % 5 = 3),
        // so the reader is stopped and resumed at varying places.
        std::vector<std::string_view> batch(1 + size % 5);
        std::vector<std::u16string> words;
        // Next returns how many entries it filled, and zero ends the text. Only the first found
        // entries belong to this round; the rest may be left from the one before.
        for (size_t found = reader.Next(batch); found != 0; found = reader.Next(batch)) {
            for (size_t i = 0; i < found; ++i) {
                words.push_back(ToUtf16(batch[i]));
            }
        }
        fuzz::Expect(words == expected, "the byte reader finds the frequency words alike");
        fuzz::Expect(WordFileParsing::ParseGameWords(text) == WordFileParsing::ParseGameWords(wide),
                     "the byte reader finds the same game words");
    }
    const std::vector<WordFrequency> frequencies = WordFileParsing::ParseFrequencies(wide);
    fuzz::Expect(frequencies.size() == WordFileParsing::SplitLines(wide).size(), "one record per line");
    const std::vector<std::u16string> gameWords = WordFileParsing::ParseGameWords(wide);
    std::set<std::u16string> distinct;
    for (const std::u16string& word : gameWords) {
        fuzz::Expect(word.size() >= WordFileParsing::MIN_GAME_WORD_LENGHT, "game words are long enough");
        // insert reports false in second when the word is already in the set, which is how a
        // repeated word shows up.
        fuzz::Expect(distinct.insert(word).second, "game words do not repeat");
    }

    WordsDataManager dictionary;
    // The one text serves as both word sources. It is passed even when it didn't decode, so the
    // load must also get through malformed bytes without throwing.
    LoadWordsFromTexts(dictionary, text, text);
    for (const std::u16string& word : gameWords) {
        fuzz::Expect(dictionary.Contains(word), "every game word is accepted");
    }
    return 0;
}
