/*
 * Checks upper-casing by language tag over a small table, empty text included.
 */
#include "engine/text/UpperCase.h"

#include <gtest/gtest.h>

namespace glyphora {
namespace {

TEST(UpperCase, FollowsTheRulesOfTheLanguage) {
    struct Case {
        std::u16string_view text;
        std::string_view language;
        std::u16string_view upper;
    };
    // The German word grows from six units to seven, so a result can be longer than its input.
    for (const Case& test : {Case{u"ёжик", "ru", u"ЁЖИК"}, Case{u"straße", "de", u"STRASSE"},
                             Case{u"coração", "pt-BR", u"CORAÇÃO"}, Case{u"kita", "id", u"KITA"},
                             Case{u"idea", "en", u"IDEA"}, Case{u"", "en", u""}}) {
        EXPECT_EQ(ToUpperCase(test.text, test.language), test.upper) << test.language;
    }
}

}  // namespace
}  // namespace glyphora
