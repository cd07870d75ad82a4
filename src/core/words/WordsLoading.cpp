#include "core/words/WordsLoading.h"

#include "core/words/WordFileParsing.h"
#include "engine/log/Log.h"
#include "engine/text/Utf.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace glyphora {
namespace {

std::optional<std::u16string> Decode(std::optional<std::string_view> text, std::string_view what) {
    if (!text) {
        return std::nullopt;
    }
    try {
        return ToUtf16(*text);
    } catch (const std::invalid_argument& error) {
        Log::Error(std::string("The ") + std::string(what) + " file is not UTF-8: " + error.what());
        return std::nullopt;
    }
}

void LoadFrequencies(WordsDataManager& dictionary, std::u16string_view text) {
    std::vector<WordFrequency> records = WordFileParsing::ParseFrequencies(text);
    std::mt19937 random(PARSER_RANDOM_SEED);
    std::shuffle(records.begin(), records.end(), random);
    std::stable_sort(records.begin(), records.end(), [](const WordFrequency& a, const WordFrequency& b) {
        return a.Frequency > b.Frequency;
    });

    // Mark first occurrences before moving anything: the views point into the records' strings.
    std::vector<bool> isFirst(records.size());
    {
        std::unordered_set<std::u16string_view> seen;
        seen.reserve(records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            isFirst[i] = seen.insert(records[i].Word).second;
        }
    }
    std::vector<std::u16string> wordsByFrequency;
    wordsByFrequency.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        if (isFirst[i]) {
            wordsByFrequency.push_back(std::move(records[i].Word));
        }
    }
    dictionary.AddAllWords(std::move(wordsByFrequency));
}

void LoadGameWords(WordsDataManager& dictionary, std::u16string_view text) {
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

void LoadWordsFromTexts(WordsDataManager& dictionary, std::optional<std::string_view> frequenciesText,
                        std::optional<std::string_view> gameWordsText) {
    dictionary.Clear();
    if (const auto frequencies = Decode(frequenciesText, "frequency")) {
        LoadFrequencies(dictionary, *frequencies);
    }
    if (const auto gameWords = Decode(gameWordsText, "game-word")) {
        LoadGameWords(dictionary, *gameWords);
    }
}

}  // namespace glyphora
