#include "core/words/WordFiles.h"
#include "core/words/WordsDataManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace glyphora {
namespace {

std::filesystem::path AssetsRoot() {
    const char* root = std::getenv("GLYPHORA_ASSETS");
    return root && *root ? std::filesystem::path(root) : std::filesystem::path(GLYPHORA_SOURCE_ASSETS);
}

void LoadOrSkip(benchmark::State& state, WordsDataManager& dictionary, std::string_view language) {
    if (!WordFiles::LoadLanguage(dictionary, AssetsRoot(), language)) {
        state.SkipWithError("word files missing; set GLYPHORA_ASSETS");
    }
}

std::vector<std::u16string> AllGameWords(const WordsDataManager& dictionary) {
    std::vector<std::u16string> words;
    for (int32_t length = dictionary.GetMinWordSize(); length <= dictionary.GetMaxWordSize(); ++length) {
        if (dictionary.ContainsWordsForAmount(length)) {
            const auto& list = dictionary.GetWordsByLength(length);
            words.insert(words.end(), list.begin(), list.end());
        }
    }
    return words;
}

// The whole start-up load of one language: read, unscramble, decode, parse, sort, sets and lists.
void BM_LoadLanguage(benchmark::State& state, std::string_view language) {
    WordsDataManager dictionary;
    for (auto _ : state) {
        LoadOrSkip(state, dictionary, language);
        benchmark::DoNotOptimize(dictionary);
    }
}

// What the board asks on every release: is the traced text a word?
void BM_ContainsGameWords(benchmark::State& state, std::string_view language) {
    WordsDataManager dictionary;
    LoadOrSkip(state, dictionary, language);
    const auto words = AllGameWords(dictionary);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dictionary.Contains(words[i]));
        i = i + 1 == words.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

// Traced texts that are no words: game words reversed with a letter more, keeping those not accepted.
void BM_ContainsNonWords(benchmark::State& state, std::string_view language) {
    WordsDataManager dictionary;
    LoadOrSkip(state, dictionary, language);
    std::vector<std::u16string> nonWords;
    for (std::u16string word : AllGameWords(dictionary)) {
        std::reverse(word.begin(), word.end());
        word += word.front();
        if (!dictionary.Contains(word)) {
            nonWords.push_back(std::move(word));
        }
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dictionary.Contains(nonWords[i]));
        i = i + 1 == nonWords.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

void RegisterAll() {
    for (const std::string_view language : WordFiles::LANGUAGES) {
        const std::string name(language);
        // Repetitions come from the command line: --benchmark_repetitions=10
        // --benchmark_report_aggregates_only=true gives the medians.
        benchmark::RegisterBenchmark(("LoadLanguage/" + name).c_str(), BM_LoadLanguage, language)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ContainsGameWords/" + name).c_str(), BM_ContainsGameWords, language);
        benchmark::RegisterBenchmark(("ContainsNonWords/" + name).c_str(), BM_ContainsNonWords, language);
    }
}

const bool REGISTERED = (RegisterAll(), true);

}  // namespace
}  // namespace glyphora
