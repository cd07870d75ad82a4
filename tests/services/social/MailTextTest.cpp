/*
 * Checks EscapeMailText against a table of texts and their percent-encoded forms.
 */
#include "services/social/MailText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphora {
namespace {

TEST(MailText, EscapesEverythingButUnreservedCharactersWithSpacesAsPercentTwenty) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    // Escaping works on UTF-8 bytes, so "é" (C3 A9) gives two escapes. A percent sign is escaped
    // as well: "%20" turns into "%2520", so escaping a text twice changes it.
    const std::vector<Case> cases = {
        {"", ""},
        {"Hello world", "Hello%20world"},
        {"1 + 1", "1%20%2B%201"},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"a&body=x?subject=y#z", "a%26body%3Dx%3Fsubject%3Dy%23z"},
        {"%20", "%2520"},
        {"line\nbreak", "line%0Abreak"},
        {"é Ж", "%C3%A9%20%D0%96"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(EscapeMailText(each.text), each.escaped) << each.text;
    }
}

}  // namespace
}  // namespace glyphora
