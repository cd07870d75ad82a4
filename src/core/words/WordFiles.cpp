/*
 * Reads a language's two word files from disk into memory, unscrambles them and passes both texts
 * to the dictionary load. A failed read travels as an empty optional, so one missing file does not
 * stop the other.
 */
#include "core/words/WordFiles.h"

#include "core/words/WordsLoading.h"
#include "core/words/WordsUtils.h"
#include "engine/log/Log.h"

#include <fstream>
#include <system_error>

namespace glyphora {
namespace {

std::optional<std::string> ReadOrLog(const std::filesystem::path& path) {
    auto text = WordFiles::ReadScrambled(path);
    if (!text) {
        Log::Error("Error while reading file: " + path.string());
    }
    return text;
}

}  // namespace

std::optional<std::string> WordFiles::ReadScrambled(const std::filesystem::path& path) {
    // Binary mode keeps line-break translation from altering the scrambled bytes or making the
    // count differ from the file size.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::error_code error;
    // The error_code overload reports failure here instead of throwing.
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return std::nullopt;
    }
    std::string text(static_cast<size_t>(size), '\0');
    // A file shorter than its measured size fails here; an empty one passes, since reading zero
    // bytes succeeds.
    if (!file.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        return std::nullopt;
    }
    WordsUtils::UnzipInPlace(text);
    return text;
}

std::filesystem::path WordFiles::PathOf(const std::filesystem::path& assetsRoot, std::string_view language,
                                        std::string_view name, std::string_view extension) {
    return assetsRoot / language / (std::string(name) + std::string(extension));
}

bool WordFiles::LoadLanguage(WordsDataManager& dictionary, const std::filesystem::path& assetsRoot,
                             std::string_view language) {
    const auto frequencies =
        ReadOrLog(PathOf(assetsRoot, language, FREQUENCIES_FILE_NAME, FREQUENCIES_FILE_EXTENSION));
    const auto gameWords =
        ReadOrLog(PathOf(assetsRoot, language, DESCRIPTIONS_FILE_NAME, DESCRIPTIONS_FILE_EXTENSION));
    // Runs even when both texts are absent, so a false result does not mean the dictionary was
    // left out.
    LoadWordsFromTexts(dictionary, frequencies, gameWords);
    return frequencies.has_value() || gameWords.has_value();
}

}  // namespace glyphora
