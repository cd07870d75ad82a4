#include "core/words/WordsLoading.h"

#include "core/words/WordFileParsing.h"
#include "engine/log/Log.h"
#include "engine/random/GlobalRandom.h"
#include "engine/text/Utf.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace glyphora {
namespace {

std::optional<std::u16string> Decode(std::string_view text, std::string_view what) {
    try {
        return ToUtf16(text);
    } catch (const std::invalid_argument& error) {
        Log::Error(std::string("The ") + std::string(what) + " file is not UTF-8: " + error.what());
        return std::nullopt;
    }
}

void AddFrequencies(WordsDataManager& dictionary, std::u16string_view text) {
    // Views into `text` and 8-byte sort keys: the shuffle and the sort move no strings.
    struct Key {
        int32_t frequency;
        uint32_t line;
    };
    WordFileParsing::LineReader lines(text);
    const size_t mostLines = lines.MaxLinesLeft();
    std::vector<std::u16string_view> words;
    std::vector<Key> keys;
    words.reserve(mostLines);
    keys.reserve(mostLines);
    while (const auto line = lines.Next()) {
        const auto [word, frequency] = WordFileParsing::SplitFrequencyLine(*line);
        keys.push_back({frequency, static_cast<uint32_t>(words.size())});
        words.push_back(word);
    }
    // A Fisher-Yates shuffle on the global generator, so every load leaves it at the same point.
    GlobalRandom::Seed(PARSER_RANDOM_SEED);
    for (size_t i = keys.size(); i > 1; --i) {
        std::swap(keys[i - 1], keys[static_cast<size_t>(GlobalRandom::Range(static_cast<int32_t>(i)))]);
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.frequency > b.frequency; });

    // Repeats are dropped by the set itself; the first occurrence in this order is the one kept.
    std::vector<std::u16string_view> wordsByFrequency;
    wordsByFrequency.reserve(keys.size());
    for (const Key& key : keys) {
        wordsByFrequency.push_back(words[key.line]);
    }
    dictionary.AddAllWordViews(wordsByFrequency);
}

void AddGameWords(WordsDataManager& dictionary, std::u16string_view text) {
    const std::vector<std::u16string> gameWords = WordFileParsing::ParseGameWords(text);
    // The set holds exactly the frequency words at this point, so it answers "in the frequency list".
    std::vector<std::u16string> missing;
    for (const std::u16string& word : gameWords) {
        if (!dictionary.Contains(word)) {
            missing.push_back(word);
        }
    }
    dictionary.AddGameWords(gameWords);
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
    if (const auto frequencies = Decode(text, "frequency")) {
        AddFrequencies(dictionary, *frequencies);
    }
}

void LoadGameWordsFromText(WordsDataManager& dictionary, std::string_view text) {
    if (const auto gameWords = Decode(text, "game-word")) {
        AddGameWords(dictionary, *gameWords);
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
