/*
 * Checks the translation tables in the assets folder, first as parsed data and then through the
 * running service. The first test parses the table of each available language and holds its terms
 * and placeholders against the English one. The second opens the service over the same folder and
 * requires that neither loading nor switching languages logs a warning or an error.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/localization/Localization.h"
#include "engine/localization/LocalizationTestSupport.h"

namespace glyphora {
namespace {

// Without GLYPHORA_ASSETS the path is relative, so the tests then depend on the working directory
// they are started from.
std::filesystem::path AssetsFolder() {
    const char* assets = std::getenv("GLYPHORA_ASSETS");
    return assets != nullptr ? assets : "assets";
}

// Every "{digits}" of `text`.
std::set<std::string> PlaceholdersOf(const std::string& text) {
    // A set, so a translation may reorder or repeat placeholders and still match the English term.
    std::set<std::string> found;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        // For "{12}" at 0, close is 3 and four characters are taken. "{}" and "{x}" give close ==
        // open + 1 and are passed over.
        const size_t close = text.find_first_not_of("0123456789", open + 1);
        if (close != std::string::npos && close > open + 1 && text[close] == '}') {
            found.insert(text.substr(open, close - open + 1));
        }
    }
    return found;
}

TEST(ShippedTables, AllFiveLoadWithTheKeysAndPlaceholdersOfTheEnglishTable) {
    const LocalizationFileReader reader = ReadFromAssetsFolder(AssetsFolder());
    std::map<std::string, LocalizationTable> tables;
    for (std::string_view code : AVAILABLE_LANGUAGE_CODES) {
        const LocalizationFileRead file = reader("localization/" + std::string(code) + ".json");
        ASSERT_TRUE(file.ok) << code << ": " << file.error;
        std::string error;
        auto table = LocalizationTable::Parse(file.value, code, error);
        ASSERT_TRUE(table.has_value()) << code << ": " << error;
        tables.emplace(std::string(code), std::move(*table));
    }

    const LocalizationTable& english = tables.at("en");
    for (const auto& [code, table] : tables) {
        std::set<std::string> keys;
        for (const auto& [term, translation] : table.Entries()) {
            keys.insert(term);
            const std::string* reference = english.Find(term);
            EXPECT_NE(reference, nullptr) << code << " has a term English lacks: " << term;
            if (reference != nullptr) {
                EXPECT_EQ(PlaceholdersOf(translation), PlaceholdersOf(*reference)) << code << ": " << term;
            }
        }
        // Each term was looked up in English above, so equal counts also rule out an English term
        // missing here.
        EXPECT_EQ(keys.size(), english.Entries().size()) << code << " lacks terms of the English table";
    }
}

TEST(ShippedTables, TheServiceServesThemWithoutAWarning) {
    // Must exist before the service, so that messages logged while it loads are counted too.
    testing::EngineLogCapture log;
    auto store = PreferenceStore::OpenInMemory();
    Localization service(*store, ReadFromAssetsFolder(AssetsFolder()), "ru");
    EXPECT_EQ(service.LanguageDisplayName("ru"), "Русский");
    EXPECT_EQ(service.FormatTerm("Level M from N", 2, 9).find("{"), std::string::npos);
    EXPECT_FALSE(service.GetTranslationsOfCategory("Compliments").empty());
    for (std::string_view code : Localization::AvailableLanguages()) {
        ASSERT_TRUE(service.SetCurrentLanguage(code));
        // Getting the key itself back counts as having no translation.
        EXPECT_NE(service.GetTranslation("Buttons/Play"), "Buttons/Play") << code;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace glyphora
