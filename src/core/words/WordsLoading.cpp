#include "core/words/WordsLoading.h"

#include "core/words/WordFileParsing.h"
#include "engine/log/Log.h"
#include "engine/random/GlobalRandom.h"
#include "engine/text/Utf.h"

#include <array>
#include <span>
#include <string>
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

// `text` is well-formed UTF-8. Only the set of words lasts, so they go in in file order, a batch of
// views at a time, decoded straight into the set; the numbers are never read.
void AddFrequencies(WordsDataManager& dictionary, std::string_view text) {
    constexpr size_t BATCH = 256;
    dictionary.ReserveAllWords(WordFileParsing::BasicLineReader<char>(text).MaxLinesLeft(), text.size());
    WordFileParsing::FrequencyWordReader reader(text);
    std::array<std::string_view, BATCH> batch;
    size_t lines = 0;
    for (size_t found = reader.Next(batch); found != 0; found = reader.Next(batch)) {
        dictionary.AddAllUtf8Words(std::span(batch.data(), found));
        lines += found;
    }
    // Every load leaves the global generator where a Fisher-Yates shuffle of the lines would, as the
    // draws after it always have.
    GlobalRandom::Seed(PARSER_RANDOM_SEED);
    GlobalRandom::SkipRanges(static_cast<int32_t>(lines), 2);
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
