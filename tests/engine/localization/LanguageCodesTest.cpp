/*
 * Checks the mapping from locale names to shipped language codes and the choice of the system
 * language from environment variables. Both tests walk a table of cases. SystemLanguage gets its
 * variables through a lookup function, so the tests pass maps and leave the real environment
 * alone.
 */
#include "engine/localization/LanguageCodes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace glyphora {
namespace {

TEST(LanguageOfLocale, MapsEachLocaleToTheShippedLanguageOfItsLanguagePart) {
    // The language part is compared whole and without regard to case: russian is not ru, but DE_de
    // is de. The older code in means id, Portuguese of either country gives pt-BR, and a locale
    // without a match falls back to en.
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"ru_RU.UTF-8", "ru"},
        {"ru", "ru"},
        {"de_AT", "de"},
        {"de_DE@euro", "de"},
        {"DE_de", "de"},
        {"id_ID", "id"},
        {"in_ID", "id"},
        {"pt_BR", "pt-BR"},
        {"pt_PT.UTF-8", "pt-BR"},
        {"pt-BR", "pt-BR"},
        {"en_GB.UTF-8", "en"},
        {"fr_FR", "en"},
        {"C", "en"},
        {"C.UTF-8", "en"},
        {"POSIX", "en"},
        {"", "en"},
        {"russian", "en"},
        {"_RU", "en"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << "locale \"" << c.locale << "\"";
    }
}

TEST(SystemLanguage, TakesTheFirstSetAndNonEmptyOfLcAllLcMessagesAndLang) {
    const struct {
        std::map<std::string, std::string> environment;
        const char* language;
    } cases[] = {
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "ru_RU"}, {"LANG", "id_ID"}}, "de"},
        {{{"LC_MESSAGES", "ru_RU"}, {"LANG", "id_ID"}}, "ru"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "pt_BR.UTF-8"}}, "pt-BR"},
        // A set "C" decides: the player asked for untranslated messages.
        {{{"LC_ALL", "C"}, {"LANG", "ru_RU.UTF-8"}}, "en"},
        {{{"LC_CTYPE", "ru_RU.UTF-8"}}, "en"},
        {{}, "en"},
    };
    for (const auto& c : cases) {
        // A missing variable is null and a set but empty one is ""; both make the search move on.
        // The pointers stay valid because the map outlives the call.
        const std::string language = SystemLanguage([&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(language, c.language) << "expected " << c.language;
    }
}

}  // namespace
}  // namespace glyphora
