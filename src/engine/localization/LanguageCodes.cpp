/*
 * Maps the system's locale settings to a shipped language. The environment is read through a
 * lookup function, so the same selection works on the real process environment or on supplied
 * values, and the chosen name then goes through LanguageOfLocale.
 */
#include "engine/localization/LanguageCodes.h"

#include <algorithm>
#include <cstdlib>

namespace glyphora {

bool IsAvailableLanguage(std::string_view code) {
    return std::find(AVAILABLE_LANGUAGE_CODES.begin(), AVAILABLE_LANGUAGE_CODES.end(), code) !=
           AVAILABLE_LANGUAGE_CODES.end();
}

std::string LanguageOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; a '-' separates the territory in BCP 47 spellings.
    const std::string_view language = locale.substr(0, locale.find_first_of("_-.@"));
    std::string lower(language);
    // Folds ASCII letters only, independent of the process's C locale: "DE_at" is cut to "DE" and
    // becomes "de".
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    if (lower == "ru" || lower == "de" || lower == "id") {
        return lower;
    }
    if (lower == "in") {
        return "id";
    }
    if (lower == "pt") {
        return "pt-BR";
    }
    // English locales also end here, as "en" is the fallback itself.
    return std::string(FALLBACK_LANGUAGE_CODE);
}

std::string SystemLanguage(const EnvironmentLookup& lookup) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(name);
        // An empty variable counts as unset: LC_ALL="" with LANG="de_DE.UTF-8" gives "de".
        if (value != nullptr && *value != '\0') {
            return LanguageOfLocale(value);
        }
    }
    return std::string(FALLBACK_LANGUAGE_CODE);
}

std::string SystemLanguage() {
    return SystemLanguage([](const char* name) { return std::getenv(name); });
}

}  // namespace glyphora
