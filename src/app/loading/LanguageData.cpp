/*
 * Reads a language's word lists and pack catalogue from the package and hands them to the
 * dictionary and to PacksDataManager. Failures never leave here as file or JSON errors: they
 * become a false result with a log entry, and for the catalogue also a crash report.
 */
#include "app/loading/LanguageData.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

#include "core/words/WordsLoading.h"
#include "core/words/WordsUtils.h"
#include "data/packs/PacksDataManager.h"
#include "data/ports/CrashReporter.h"
#include "engine/files/PackageReader.h"
#include "engine/log/Log.h"

namespace glyphora {
namespace {

// An unreadable file is logged here and returned as no value, so each caller decides how serious
// the loss is.
std::optional<std::string> ReadScrambled(const PackageReader& files, const std::string& path) {
    const BytesResult read = files.ReadBytes(path);
    if (!read.ok) {
        Log::Error("Error while reading file: " + path + ": " + read.error);
        return std::nullopt;
    }
    return WordsUtils::Unzip(read.value);
}

// Sends an empty pack list through the normal parser, which replaces whatever packs an earlier
// language left.
void EmptyCatalogue(std::string_view language) {
    PacksDataManager::ParseJson(language, nlohmann::ordered_json{{"packs", nlohmann::ordered_json::array()}});
}

}  // namespace

std::string LanguageData::PathOf(std::string_view language, std::string_view file) {
    return std::string(language) + "/" + std::string(file);
}

bool LanguageData::LoadWords(const PackageReader& files, std::string_view language,
                             WordsDataManager& dictionary) {
    const auto frequencies = ReadScrambled(files, PathOf(language, FREQUENCIES_FILE));
    const auto gameWords = ReadScrambled(files, PathOf(language, GAME_WORDS_FILE));
    LoadWordsFromTexts(dictionary, frequencies, gameWords);
    // One readable file is enough: with the frequencies present and the game words missing, this
    // is still true.
    return frequencies.has_value() || gameWords.has_value();
}

bool LanguageData::LoadPacks(const PackageReader& files, std::string_view language,
                             CrashReporter& crashReporter) {
    const std::string path = PathOf(language, PACKS_FILE);
    const std::optional<std::string> text = ReadScrambled(files, path);
    if (!text) {
        EmptyCatalogue(language);
        crashReporter.LogException("Pack catalogue cannot be read: " + path);
        return false;
    }
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(*text);
    } catch (const nlohmann::json::exception& error) {  // a syntax error, or a number beyond a double
        EmptyCatalogue(language);
        Log::Error("Pack catalogue is not JSON: " + path + ": " + error.what());
        crashReporter.LogException("Pack catalogue is not JSON: " + path + ": " + error.what());
        return false;
    }
    // Kept apart from the syntax check above because the outcome differs: text that is not JSON
    // empties the catalogue, while a refused entry keeps the packs already parsed.
    try {
        PacksDataManager::ParseJson(language, json);
        return true;
    } catch (const std::invalid_argument& error) {
        // ParseJson keeps the packs before the faulty entry but unlocks none of them.
        Log::Error(std::string("Pack catalogue entry refused: ") + error.what());
        crashReporter.LogException(error.what());
        // Does the unlocking that ParseJson did not reach, so the kept packs are playable.
        PacksDataManager::InitUnlockedPacks();
        return false;
    }
}

}  // namespace glyphora
