#pragma once

#include <string>
#include <string_view>

namespace glyphora {

class CrashReporter;
class PackageReader;
class WordsDataManager;

/// The shipped data of one language, read through the package reader: the dictionary from the
/// scrambled "frequencies.txt" and "game_words.txt", the pack catalogue from the scrambled "packs.json",
/// all in the language's folder. Main thread only.
class LanguageData {
public:
    static constexpr std::string_view FREQUENCIES_FILE = "frequencies.txt";
    static constexpr std::string_view GAME_WORDS_FILE = "game_words.txt";
    static constexpr std::string_view PACKS_FILE = "packs.json";

    /// "<lang>/<file>", the path inside the assets folder.
    static std::string PathOf(std::string_view language, std::string_view file);

    /// Replaces the dictionary with the language's words. A file that cannot be read is logged and
    /// counts as absent; false when neither could be read.
    static bool LoadWords(const PackageReader& files, std::string_view language,
                          WordsDataManager& dictionary);

    /// Replaces the pack catalogue with the language's. A catalogue entry that is refused (a pack word
    /// shorter than 3 letters, say) is reported to the crash reporter; the packs before it are kept and
    /// unlocked as usual, so one bad entry never stops the start. A file that cannot be read or is not
    /// JSON leaves the catalogue empty (never the previous language's packs), logged and reported.
    /// Returns true when the whole catalogue was read.
    static bool LoadPacks(const PackageReader& files, std::string_view language,
                          CrashReporter& crashReporter);
};

}  // namespace glyphora
