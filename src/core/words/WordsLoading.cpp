#include "core/words/WordsLoading.h"

#include "core/words/FrequencyOrder.h"
#include "core/words/WordFileParsing.h"
#include "engine/log/Log.h"
#include "engine/random/GlobalRandom.h"
#include "engine/text/Utf.h"

#include <string>
#include <utility>
#include <vector>

namespace glyphora {
namespace {

bool CheckUtf8(std::string_view text, std::string_view what) {
    if (IsUtf8(text)) {
        return true;
    }
    Log::Error(std::string("The ") + std::string(what) + " file is not UTF-8: malformed UTF-8 text");
    return false;
}

// `text` is well-formed UTF-8. Its lines are split on the bytes, the sort moves 8-byte keys, and
// the words are decoded only as they go into the set.
void AddFrequencies(WordsDataManager& dictionary, std::string_view text) {
    const WordFileParsing::FrequencyColumns lines = WordFileParsing::SplitFrequencies(text);
    std::vector<FrequencyKey> keys;
    keys.reserve(lines.words.size());
    for (size_t line = 0; line < lines.words.size(); ++line) {
        keys.push_back({lines.frequencies[line], static_cast<uint32_t>(line)});
    }
    // A Fisher-Yates shuffle on the global generator, so every load leaves it at the same point.
    GlobalRandom::Seed(PARSER_RANDOM_SEED);
    for (size_t i = keys.size(); i > 1; --i) {
        std::swap(keys[i - 1], keys[static_cast<size_t>(GlobalRandom::Range(static_cast<int32_t>(i)))]);
    }
    SortByFrequency(keys);

    // Repeats are dropped by the set itself; the first occurrence in this order is the one kept.
    std::vector<std::string_view> wordsByFrequency;
    wordsByFrequency.reserve(keys.size());
    for (const FrequencyKey& key : keys) {
        wordsByFrequency.push_back(lines.words[key.line]);
    }
    dictionary.AddAllUtf8Words(wordsByFrequency);
}

// `text` is well-formed UTF-8.
void AddGameWords(WordsDataManager& dictionary, std::string_view text) {
    // The set holds exactly the frequency words at this point, so the words it did not hold yet are
    // the ones missing from the frequency list (the game words are free of repeats).
    const std::vector<std::u16string> missing =
        dictionary.AddGameWords(WordFileParsing::ParseGameWords(text));
    if (missing.empty()) {
        return;
    }
    dictionary.AddGameWords(missing);
    std::string joined;
    for (const std::u16string& word : missing) {
        if (!joined.empty()) {
            joined += ',';
        }
        joined += ToUtf8(word);
    }
    Log::Warning("Game words missing from the frequency list: " + joined);
}

}  // namespace

void LoadFrequenciesFromText(WordsDataManager& dictionary, std::string_view text) {
    if (CheckUtf8(text, "frequency")) {
        AddFrequencies(dictionary, text);
    }
}

void LoadGameWordsFromText(WordsDataManager& dictionary, std::string_view text) {
    if (CheckUtf8(text, "game-word")) {
        AddGameWords(dictionary, text);
    }
}

void LoadWordsFromTexts(WordsDataManager& dictionary, std::optional<std::string_view> frequenciesText,
                        std::optional<std::string_view> gameWordsText) {
    dictionary.Clear();
    if (frequenciesText) {
        LoadFrequenciesFromText(dictionary, *frequenciesText);
    }
    if (gameWordsText) {
        LoadGameWordsFromText(dictionary, *gameWordsText);
    }
}

}  // namespace glyphora
