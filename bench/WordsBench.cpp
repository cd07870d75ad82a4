/*
 * Times loading a language's word files and looking words up in the resulting dictionary, with
 * Hunspell measured beside it on the same words. Each lookup benchmark prepares its dictionary and
 * word list ahead of the timing loop, so only the lookups are measured. Non-words are derived from
 * the loaded game words, and for Hunspell both lists are first converted to its dictionary's
 * encoding. Registration happens during static initialization, with one set of benchmarks for each
 * shipped language.
 */
#include "core/words/WordFiles.h"
#include "core/words/WordsDataManager.h"
#include "engine/text/Utf.h"

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace glyphora {
namespace {

// An empty GLYPHORA_ASSETS counts as unset, so the path compiled in as GLYPHORA_SOURCE_ASSETS is
// used in both cases.
std::filesystem::path AssetsRoot() {
    const char* root = std::getenv("GLYPHORA_ASSETS");
    return root && *root ? std::filesystem::path(root) : std::filesystem::path(GLYPHORA_SOURCE_ASSETS);
}

// A failed load only marks the state as failed and returns normally. When this is called ahead of
// a timing loop, Google Benchmark then runs no iteration of that loop, so a caller's index into an
// empty word list is never used.
void LoadOrSkip(benchmark::State& state, WordsDataManager& dictionary, std::string_view language) {
    if (!WordFiles::LoadLanguage(dictionary, AssetsRoot(), language)) {
        state.SkipWithError("word files missing; set GLYPHORA_ASSETS");
    }
}

std::vector<std::u16string> AllGameWords(const WordsDataManager& dictionary) {
    std::vector<std::u16string> words;
    // Both ends of the length range are included. A length inside it may have no words, so it is
    // tested before its list is asked for.
    for (int32_t length = dictionary.GetMinWordSize(); length <= dictionary.GetMaxWordSize(); ++length) {
        if (dictionary.ContainsWordsForAmount(length)) {
            const auto& list = dictionary.GetWordsByLength(length);
            words.insert(words.end(), list.begin(), list.end());
        }
    }
    return words;
}

// Traced texts that are no words: game words reversed with a letter more, keeping those not accepted.
std::vector<std::u16string> NonWords(const WordsDataManager& dictionary) {
    std::vector<std::u16string> nonWords;
    // The loop takes a copy of each word because it is reversed in place.
    for (std::u16string word : AllGameWords(dictionary)) {
        std::reverse(word.begin(), word.end());
        // The added letter is the first one after the reversal: "horse" becomes "esroh", then
        // "esrohe". The result can still be a word, as "cat" becomes "tact", which is why the
        // dictionary is asked before it is kept.
        word += word.front();
        if (!dictionary.Contains(word)) {
            nonWords.push_back(std::move(word));
        }
    }
    return nonWords;
}

// The whole start-up load of one language: read, unscramble, decode, parse, sort, sets and lists.
void BM_LoadLanguage(benchmark::State& state, std::string_view language) {
    WordsDataManager dictionary;
    for (auto _ : state) {
        // The same object is loaded on each pass, so passes after the first load into a dictionary
        // that is already filled.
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
        // Steps through the list and wraps by a comparison, which keeps a division out of the
        // timed loop: with three words the index runs 0, 1, 2, 0.
        i = i + 1 == words.size() ? 0 : i + 1;
    }
    // One lookup is one item, so the report also shows lookups per second.
    state.SetItemsProcessed(state.iterations());
}

void BM_ContainsNonWords(benchmark::State& state, std::string_view language) {
    WordsDataManager dictionary;
    LoadOrSkip(state, dictionary, language);
    // Built before the loop, since making the list itself calls Contains for each candidate.
    const auto nonWords = NonWords(dictionary);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dictionary.Contains(nonWords[i]));
        i = i + 1 == nonWords.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

// Debian's hunspell dictionary of a language, the yardstick of our load and lookups.
std::filesystem::path HunspellPath(std::string_view language, std::string_view extension) {
    // Only codes whose file name differs need an entry: "pt-BR" gives pt_BR.dic, while a language
    // not listed is used as its own file name.
    static const std::map<std::string_view, std::string_view> FILES{
        {"ru", "ru_RU"}, {"en", "en_US"}, {"de", "de_DE"}, {"id", "id_ID"}, {"pt-BR", "pt_BR"}};
    const auto found = FILES.find(language);
    const std::string name = found == FILES.end() ? std::string(language) : std::string(found->second);
    return std::filesystem::path("/usr/share/hunspell") / (name + std::string(extension));
}

// Returns null after marking the benchmark as failed when either the .aff or the .dic file is
// missing, so a caller that uses the result must test it first.
std::unique_ptr<Hunspell> OpenHunspell(benchmark::State& state, std::string_view language) {
    const auto aff = HunspellPath(language, ".aff");
    const auto dic = HunspellPath(language, ".dic");
    if (!std::filesystem::exists(aff) || !std::filesystem::exists(dic)) {
        state.SkipWithError(
            ("no hunspell dictionary " + dic.string() + "; run scripts/install-deps.sh").c_str());
        return nullptr;
    }
    return std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
}

// Our words in the dictionary's own encoding (some are ISO 8859), converted before timing so that
// spell() is measured alone; words the encoding cannot hold are left out.
std::vector<std::string> InDictionaryEncoding(const std::vector<std::u16string>& words,
                                              const std::string& encoding) {
    std::vector<std::string> converted;
    const iconv_t convert = iconv_open(encoding.c_str(), "UTF-8");
    // iconv_open reports an unknown encoding with this value, not with null. The empty list
    // returned here is what the caller turns into a skipped benchmark.
    if (convert == reinterpret_cast<iconv_t>(-1)) {
        return converted;
    }
    for (const std::u16string& word : words) {
        std::string utf8 = ToUtf8(word);
        // Four output bytes are reserved for each UTF-8 byte, so a 6-byte word gets 24. The unused
        // rest is cut off after the conversion.
        std::string out(utf8.size() * 4, '\0');
        char* in = utf8.data();
        size_t inLeft = utf8.size();
        char* outAt = out.data();
        size_t outLeft = out.size();
        if (iconv(convert, &in, &inLeft, &outAt, &outLeft) != static_cast<size_t>(-1)) {
            // iconv lowers outLeft by what it wrote: with 24 bytes reserved and 18 left over, the
            // word keeps 6.
            out.resize(out.size() - outLeft);
            converted.push_back(std::move(out));
        }
        // Puts the converter back into its initial state, so a word that failed midway cannot
        // affect the next one.
        iconv(convert, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(convert);
    return converted;
}

// Hunspell's load of the language's dictionary: reading and hashing the .dic with its affix rules.
void BM_HunspellLoad(benchmark::State& state, std::string_view language) {
    for (auto _ : state) {
        // The temporary is destroyed at the end of this statement, so the time includes freeing
        // the dictionary and the two file checks as well as the load.
        benchmark::DoNotOptimize(OpenHunspell(state, language));
    }
}

// spell() on the same words as Contains: the game words, or the same non-words.
void BM_HunspellSpell(benchmark::State& state, std::string_view language, bool gameWords) {
    // Our dictionary is loaded here only to supply the words; the loop below calls nothing but
    // Hunspell.
    WordsDataManager dictionary;
    LoadOrSkip(state, dictionary, language);
    const std::unique_ptr<Hunspell> hunspell = OpenHunspell(state, language);
    if (!hunspell) {
        return;
    }
    const auto words = InDictionaryEncoding(gameWords ? AllGameWords(dictionary) : NonWords(dictionary),
                                            hunspell->get_dict_encoding());
    if (words.empty()) {
        state.SkipWithError("no word converts to the dictionary's encoding");
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hunspell->spell(words[i]));
        i = i + 1 == words.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
    // Shows how many words survived the conversion, since the list can be shorter than the one the
    // Contains benchmarks use.
    state.counters["words"] = static_cast<double>(words.size());
}

// The language goes into the benchmark name after a slash, as in "LoadLanguage/ru", so a filter
// can pick one language or one kind of measurement. The loads are reported in milliseconds, the
// lookups in the library's default unit.
void RegisterAll() {
    for (const std::string_view language : WordFiles::LANGUAGES) {
        const std::string name(language);
        // Repetitions come from the command line: --benchmark_repetitions=10
        // --benchmark_report_aggregates_only=true gives the medians.
        benchmark::RegisterBenchmark(("LoadLanguage/" + name).c_str(), BM_LoadLanguage, language)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ContainsGameWords/" + name).c_str(), BM_ContainsGameWords, language);
        benchmark::RegisterBenchmark(("ContainsNonWords/" + name).c_str(), BM_ContainsNonWords, language);
        benchmark::RegisterBenchmark(("HunspellLoad/" + name).c_str(), BM_HunspellLoad, language)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("HunspellSpellGameWords/" + name).c_str(), BM_HunspellSpell, language,
                                     true);
        benchmark::RegisterBenchmark(("HunspellSpellNonWords/" + name).c_str(), BM_HunspellSpell, language,
                                     false);
    }
}

// The initializer runs RegisterAll before main starts, which is early enough for the library to
// see the benchmarks. The comma operator discards the void call and yields true for the constant.
const bool REGISTERED = (RegisterAll(), true);

}  // namespace
}  // namespace glyphora
