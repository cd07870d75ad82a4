/*
 * Runs the two word-file loads as coroutines: each waits for its file's text and then hands it to
 * the text loaders, which fill the dictionary.
 */
#include "core/words/WordsParser.h"

#include "core/words/FileLoader.h"
#include "core/words/WordFiles.h"
#include "core/words/WordsLoading.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace glyphora {
namespace {

// The file of the current language, unscrambled into `text`; `text` stays empty when it cannot be read.
Routine ReadWordFile(std::string_view name, std::string_view extension, std::optional<std::string>& text) {
    // The callback writes through a reference to the caller's local, which stays alive in the
    // caller's coroutine frame while it awaits this routine.
    FileLoader::LoadedAction keep = [&text](const std::string& loaded) { text = loaded; };
    co_await FileLoader::LoadFileAsync(std::string(name), std::string(extension), std::move(keep), true);
}

}  // namespace

Routine WordsParser::LoadWords() {
    dictionary.Clear();
    // The frequencies go first because the game-word load treats each word not yet accepted as
    // missing from them.
    co_await LoadFrequencies();
    co_await LoadGameWords();
}

Routine WordsParser::LoadFrequencies() {
    std::optional<std::string> text;
    co_await ReadWordFile(WordFiles::FREQUENCIES_FILE_NAME, WordFiles::FREQUENCIES_FILE_EXTENSION, text);
    if (text) {
        LoadFrequenciesFromText(dictionary, *text);
    }
}

Routine WordsParser::LoadGameWords() {
    std::optional<std::string> text;
    co_await ReadWordFile(WordFiles::DESCRIPTIONS_FILE_NAME, WordFiles::DESCRIPTIONS_FILE_EXTENSION, text);
    if (text) {
        LoadGameWordsFromText(dictionary, *text);
    }
}

}  // namespace glyphora
