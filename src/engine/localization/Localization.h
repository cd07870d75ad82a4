#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/event/Event.h"
#include "engine/localization/LanguageCodes.h"
#include "engine/localization/LocalizationFiles.h"
#include "engine/localization/LocalizationTable.h"
#include "engine/localization/TermFormat.h"
#include "platform/store/PreferenceStore.h"

namespace glyphora {

/// The game's localization service: the current language and the translation of terms.
///
/// Contract:
/// - Construction reads the five tables "localization/<code>.json" through the reader. A table that
///   cannot be read or is malformed is refused with a logged error; the rest still load.
/// - The current language is the player's choice kept under LANGUAGE_CODE_KEY, else the system
///   language handed in, else "en". It is always one of AVAILABLE_LANGUAGE_CODES, even when its table
///   was refused: the game's word data follows it regardless.
/// - Lookups use the current language's table; when that one was refused, the English table; when that
///   one was refused too, none, and every lookup answers the term itself. Nothing here throws.
/// - A term missing from the table in use answers the term itself and logs a warning once per term and
///   language. A term present with an empty translation answers empty.
/// Main thread only. The store must outlive the service.
class Localization {
public:
    static constexpr std::string_view LANGUAGE_CODE_KEY = "LanguageCode";
    static constexpr std::string_view TABLE_FOLDER = "localization";

    /// `systemLanguage` is the language a new install starts in (see SystemLanguage()); anything but an
    /// available code counts as "en".
    Localization(PreferenceStore& store, const LocalizationFileReader& reader,
                 std::string_view systemLanguage);
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    /// The service the game uses, or null before Install (and after Reset).
    static Localization* Instance();
    /// Makes `service` the instance, dropping any earlier one; the composition root calls it once.
    static void Install(std::unique_ptr<Localization> service);
    /// Drops the instance; for tests and shutdown.
    static void Reset();

    /// One of AVAILABLE_LANGUAGE_CODES.
    const std::string& CurrentLanguageCode() const { return currentLanguage; }
    /// Switches to `code` and keeps it as the player's choice (also when it is already current, so the
    /// choice no longer follows the system). languageChanged is raised when the language changed. An
    /// unknown code is refused with a warning: false and nothing changes. A failed store write is logged
    /// by the store; the switch still holds for this run.
    bool SetCurrentLanguage(std::string_view code);

    /// The five codes in the order the language popup lists them.
    static const std::array<std::string_view, 5>& AvailableLanguages() { return AVAILABLE_LANGUAGE_CODES; }
    /// The display name of `code`'s table ("Русский"); the code itself when the code is unknown or its
    /// table was refused.
    std::string LanguageDisplayName(std::string_view code) const;

    /// The translation of `term` in the current language (see the contract for misses and fallbacks).
    std::string GetTranslation(std::string_view term) const;
    /// The terms (whole keys) of `category` in table order; none for an empty category or no table.
    std::vector<std::string> GetTermsOfCategory(std::string_view category) const;
    /// The translations of GetTermsOfCategory(category), in the same order, empty ones included.
    std::vector<std::string> GetTranslationsOfCategory(std::string_view category) const;
    /// The translation of `term` with {0}, {1}, ... filled from `arguments` (strings or integers); see
    /// FillPlaceholders.
    template <typename... Args>
    std::string FormatTerm(std::string_view term, const Args&... arguments) const {
        const std::array<std::string, sizeof...(Args)> texts = {FormatArgument(arguments)...};
        return FillPlaceholders(GetTranslation(term), texts);
    }

    /// Raised after every change of the current language, once the new language is current. Subscribers
    /// keep the Subscription token for as long as they listen.
    Event<> languageChanged;

private:
    void LoadTables(const LocalizationFileReader& reader);
    std::string InitialLanguage(std::string_view systemLanguage) const;
    const LocalizationTable* TableOf(std::string_view code) const;
    /// The table lookups use now, or null; warns once per language when it falls back to English.
    const LocalizationTable* ActiveTable() const;

    PreferenceStore& store;
    std::array<std::optional<LocalizationTable>, AVAILABLE_LANGUAGE_CODES.size()> tables;
    std::string currentLanguage;
    // Misses and fallbacks already logged: (language, term) and languages.
    mutable std::set<std::pair<std::string, std::string>> loggedMisses;
    mutable std::set<std::string, std::less<>> loggedFallbacks;
};

}  // namespace glyphora
