/*
 * Answers questions about one language's dictionary on the command line. The action and its word
 * are checked before files are touched; then the frequency and game word texts are read and loaded
 * into one WordsDataManager, which the chosen action queries. Stats also parses the frequency text
 * again, as it counts that list by length itself. Bad usage ends in CliError, an unreadable file
 * in std::runtime_error.
 */
#include "app/cli/CliCommand.h"
#include "app/cli/CliLanguageData.h"
#include "core/words/WordFileParsing.h"
#include "core/words/WordFiles.h"
#include "core/words/WordsDataManager.h"
#include "core/words/WordsLoading.h"
#include "engine/text/Utf.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace glyphora::cli {
namespace {

std::string ReadWordFile(const std::filesystem::path& root, std::string_view language, std::string_view name,
                         std::string_view extension) {
    const auto path = WordFiles::PathOf(root, language, name, extension);
    auto text = WordFiles::ReadScrambled(path);
    if (!text) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return std::move(*text);
}

nlohmann::ordered_json Stats(std::string_view frequencies, const WordsDataManager& dictionary) {
    // The set folds repeated records of one word together, so the totals count distinct words.
    std::unordered_set<std::u16string> accepted;
    for (WordFrequency& record : WordFileParsing::ParseFrequencies(ToUtf16(frequencies))) {
        accepted.insert(std::move(record.Word));
    }
    // Keys sort as numbers, and ordered_json keeps insertion order, so length 10 is printed after
    // 9 and not after 1. Lengths are in UTF-16 units.
    std::map<size_t, size_t> acceptedByLength;
    for (const std::u16string& word : accepted) {
        ++acceptedByLength[word.size()];
    }
    nlohmann::ordered_json gameWords = nlohmann::ordered_json::object();
    size_t gameTotal = 0;
    for (int32_t length = dictionary.GetMinWordSize(); length <= dictionary.GetMaxWordSize(); ++length) {
        // Lengths without words are left out of the object instead of appearing as 0.
        if (dictionary.ContainsWordsForAmount(length)) {
            const size_t count = dictionary.GetWordsByLength(length).size();
            gameWords[std::to_string(length)] = count;
            gameTotal += count;
        }
    }
    nlohmann::ordered_json frequencyWords = nlohmann::ordered_json::object();
    for (const auto& [length, count] : acceptedByLength) {
        frequencyWords[std::to_string(length)] = count;
    }
    return {{"gameWords", gameWords},
            {"gameWordsTotal", gameTotal},
            {"frequencyWords", frequencyWords},
            {"frequencyWordsTotal", accepted.size()}};
}

}  // namespace

int RunDictCommand(CliArguments& arguments, std::ostream& out) {
    const std::string language = TakeLanguage(arguments);
    const auto positionals = arguments.Positionals();
    const std::string action = positionals.empty() ? "" : positionals[0];
    // `contains` needs its word, hence 2 positionals; the others take 1. With no arguments the
    // action is empty and fails the name test below.
    const size_t expected = action == "contains" ? 2 : 1;
    if ((action != "stats" && action != "game-words" && action != "contains") ||
        positionals.size() != expected) {
        throw CliError("expected stats, game-words or contains WORD");
    }
    std::u16string word;
    if (action == "contains") {
        // Converted here so that a malformed word is reported as a usage error before the
        // dictionary is loaded.
        try {
            word = ToUtf16(positionals[1]);
        } catch (const std::invalid_argument&) {
            throw CliError("WORD is not valid UTF-8");
        }
    }

    const auto root = AssetsRootOrFail();
    const std::string frequencies =
        ReadWordFile(root, language, WordFiles::FREQUENCIES_FILE_NAME, WordFiles::FREQUENCIES_FILE_EXTENSION);
    const std::string gameWords = ReadWordFile(root, language, WordFiles::DESCRIPTIONS_FILE_NAME,
                                               WordFiles::DESCRIPTIONS_FILE_EXTENSION);
    WordsDataManager dictionary;
    LoadWordsFromTexts(dictionary, frequencies, gameWords);

    if (action == "stats") {
        nlohmann::ordered_json stats = Stats(frequencies, dictionary);
        stats["language"] = language;
        out << stats.dump() << "\n";
    } else if (action == "game-words") {
        // Length by length, each list in its stored order.
        for (int32_t length = dictionary.GetMinWordSize(); length <= dictionary.GetMaxWordSize(); ++length) {
            if (dictionary.ContainsWordsForAmount(length)) {
                for (const std::u16string& gameWord : dictionary.GetWordsByLength(length)) {
                    out << ToUtf8(gameWord) << "\n";
                }
            }
        }
    } else {
        // The word is echoed as typed, while the lookup uses its UTF-16 form. Plain nlohmann::json
        // sorts its keys, so `accepted` is printed before `word`.
        out << nlohmann::json{{"word", positionals[1]}, {"accepted", dictionary.Contains(word)}}.dump()
            << "\n";
    }
    return 0;
}

}  // namespace glyphora::cli
