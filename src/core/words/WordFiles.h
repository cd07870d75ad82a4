#pragma once

#include "core/words/WordsDataManager.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace glyphora {

/// Direct reads of a language's shipped word files from a folder on disk, for the developer tools,
/// tests and benchmarks. The game reads them through the engine's package reader instead.
class WordFiles {
public:
    /// The languages whose word files ship, by the code that names their folder.
    static constexpr std::array<std::string_view, 5> LANGUAGES{"ru", "en", "de", "id", "pt-BR"};

    static constexpr std::string_view FREQUENCIES_FILE_NAME = "frequencies";
    static constexpr std::string_view FREQUENCIES_FILE_EXTENSION = ".txt";
    static constexpr std::string_view DESCRIPTIONS_FILE_NAME = "game_words";
    static constexpr std::string_view DESCRIPTIONS_FILE_EXTENSION = ".txt";

    /// `<assetsRoot>/<language>/<name><extension>`.
    static std::filesystem::path PathOf(const std::filesystem::path& assetsRoot, std::string_view language,
                                        std::string_view name, std::string_view extension);

    /// The unscrambled bytes of the file, or nothing when it cannot be read.
    static std::optional<std::string> ReadScrambled(const std::filesystem::path& path);

    /// Loads `dictionary` from `<assetsRoot>/<language>/`: both files read and unscrambled, then
    /// LoadWordsFromTexts. A file that cannot be read is logged as an error and counts as absent.
    /// Returns false when neither file could be read.
    static bool LoadLanguage(WordsDataManager& dictionary, const std::filesystem::path& assetsRoot,
                             std::string_view language);
};

}  // namespace glyphora
