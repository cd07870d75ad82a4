/*
 * Checks how LocalizationTable turns JSON text into a table of terms and how that table is
 * searched. Parse gets the text and the language code it must declare, and answers either a table
 * or nullopt with an error text. A parsed table keeps the order of the file, which its entries and
 * category lists then follow.
 */
#include "engine/localization/LocalizationTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphora {
namespace {

// Parses as German and drops the error text, which suits the tests that expect a table.
std::optional<LocalizationTable> ParseDe(std::string_view json) {
    std::string error;
    return LocalizationTable::Parse(json, "de", error);
}

TEST(LocalizationTable, RefusesTextThatIsNotATableOfStrings) {
    // One bad translation refuses the whole table: {"a": "b", "c": 1} does not yield a table with
    // just a. In the last case the byte C3 opens a two-byte UTF-8 sequence, but 28 is no
    // continuation byte.
    const struct {
        const char* why;
        std::string json;
    } cases[] = {
        {"empty text", ""},
        {"not JSON", "language: de"},
        {"cut short", R"({"language": "de", "displayName": "Deutsch", "terms": {"a": "b")"},
        {"an array", R"([{"language": "de"}])"},
        {"a string", R"("de")"},
        {"no language", R"({"displayName": "Deutsch", "terms": {}})"},
        {"another language", R"({"language": "ru", "displayName": "Deutsch", "terms": {}})"},
        {"language not a string", R"({"language": 7, "displayName": "Deutsch", "terms": {}})"},
        {"no display name", R"({"language": "de", "terms": {}})"},
        {"empty display name", R"({"language": "de", "displayName": "", "terms": {}})"},
        {"display name not a string", R"({"language": "de", "displayName": ["Deutsch"], "terms": {}})"},
        {"no terms", R"({"language": "de", "displayName": "Deutsch"})"},
        {"terms an array", R"({"language": "de", "displayName": "Deutsch", "terms": ["a", "b"]})"},
        {"a number translation",
         R"({"language": "de", "displayName": "Deutsch", "terms": {"a": "b", "c": 1}})"},
        {"a null translation", R"({"language": "de", "displayName": "Deutsch", "terms": {"a": null}})"},
        {"a nested translation",
         R"({"language": "de", "displayName": "Deutsch", "terms": {"a": {"b": "c"}}})"},
        {"bad UTF-8",
         "{\"language\": \"de\", \"displayName\": \"Deutsch\", \"terms\": {\"a\": \"\xC3\x28\"}}"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(LocalizationTable::Parse(c.json, "de", error).has_value()) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
}

TEST(LocalizationTable, KeepsTermsInFileOrderWithEmptyTranslations) {
    // The field extra is unknown to the parser and does no harm, unlike a missing or mistyped
    // required field.
    const auto table = ParseDe(R"({"language": "de", "displayName": "Deutsch", "extra": 1,
        "terms": {"Zebra": "Z", "Apfel": "", "Mitte/Eins": "1"}})");
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->DisplayName(), "Deutsch");
    ASSERT_EQ(table->Entries().size(), 3u);
    // Sorted terms would put Apfel first, so this pins the order of the file.
    EXPECT_EQ(table->Entries()[0].first, "Zebra");
    EXPECT_EQ(table->Entries()[1].first, "Apfel");
    // Find tells an empty translation from a missing term: a pointer to "" against null. The null
    // check must come before the dereference below.
    ASSERT_NE(table->Find("Apfel"), nullptr);
    EXPECT_EQ(*table->Find("Apfel"), "");
    EXPECT_EQ(table->Find("Birne"), nullptr);
}

TEST(LocalizationTable, ListsACategoryByThePartBeforeTheFirstSlashInTableOrder) {
    // The terms include near misses: Compliments has no slash, and Complimentsx shares just the
    // beginning. Compliments/Tief/Innen belongs to Compliments because the first slash decides,
    // which leaves Compliments/Tief an empty category.
    const auto table = ParseDe(R"({"language": "de", "displayName": "Deutsch", "terms": {
        "Compliments/Zuletzt": "Z", "Buttons/OK": "OK", "Compliments": "no category",
        "Compliments/Anfang": "A", "Compliments/Tief/Innen": "T", "Complimentsx/Andere": "X",
        "/Leer": "L", "Compliments/Leer": ""}})");
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->TermsOfCategory("Compliments"),
              (std::vector<std::string>{"Compliments/Zuletzt", "Compliments/Anfang", "Compliments/Tief/Innen",
                                        "Compliments/Leer"}));
    // The empty translation keeps its place, so this list matches the list of terms index by
    // index.
    EXPECT_EQ(table->TranslationsOfCategory("Compliments"), (std::vector<std::string>{"Z", "A", "T", ""}));
    EXPECT_TRUE(table->TermsOfCategory("Compliments/Tief").empty());
    EXPECT_TRUE(table->TermsOfCategory("Missing").empty());
    // /Leer has nothing before its slash, yet the empty category name lists no terms.
    EXPECT_TRUE(table->TermsOfCategory("").empty());
}

}  // namespace
}  // namespace glyphora
