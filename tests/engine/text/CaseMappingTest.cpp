#include "engine/text/CaseMapping.h"

#include <gtest/gtest.h>

namespace glyphora {
namespace {

TEST(CaseMapping, WordsTakeTheCapitalsOfTheirLanguage) {
    struct Case {
        std::u16string text;
        const char* language;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"ёжик", "ru", u"ЁЖИК"},
        {u"straße", "de", u"STRASSE"},  // grows by one unit
        {u"ação", "pt-BR", u"AÇÃO"},
        {u"istri", "id", u"ISTRI"},
        {u"word", "xx", u"WORD"},  // an unknown code takes the root rules
        {u"", "en", u""},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(ToUpperCase(each.text, each.language), each.expected) << each.language;
    }
}

}  // namespace
}  // namespace glyphora
