/*
 * Runs FillPlaceholders over a table of patterns and arguments and compares each result with the
 * exact text expected.
 */
#include "engine/localization/TermFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphora {
namespace {

TEST(FillPlaceholders, FillsIndexedPlaceholdersAndLeavesEveryOtherBraceAsWritten) {
    // A placeholder stays as written when its index has no argument: with one argument, "{1}" is
    // kept. The twenty nines exceed even a 64-bit integer and must be kept as well, not wrap round
    // to a valid index. Doubled braces are no escape: in "{{0}}" the inner "{0}" is filled and the
    // outer pair remains.
    const struct {
        const char* pattern;
        std::vector<std::string> arguments;
        const char* text;
    } cases[] = {
        {"Level {0} of {1}", {"3", "7"}, "Level 3 of 7"},
        {"{1} before {0}", {"a", "b"}, "b before a"},
        {"{0}{0}", {"ab"}, "abab"},
        {"no placeholders", {"x"}, "no placeholders"},
        {"{0} and {1}", {"one"}, "one and {1}"},
        {"{0}", {}, "{0}"},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
        {"{} {x} {-1} { 0} {0 }", {"A"}, "{} {x} {-1} { 0} {0 }"},
        {"{{0}}", {"A"}, "{A}"},
        {"open { and {0", {"A"}, "open { and {0"},
        {"}{0}{", {"A"}, "}A{"},
        {"{99999999999999999999}", {"A"}, "{99999999999999999999}"},
        // Arguments are filled in one pass: a placeholder inside an argument stays.
        {"{0} {1}", {"{1}", "B"}, "{1} B"},
        {"Уровень {0}", {"5"}, "Уровень 5"},
        {"", {"A"}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FillPlaceholders(c.pattern, c.arguments), c.text) << "pattern \"" << c.pattern << "\"";
    }
}

}  // namespace
}  // namespace glyphora
