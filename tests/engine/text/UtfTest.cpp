#include "engine/text/Utf.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace glyphora {
namespace {

TEST(Utf, RoundTripsEveryScriptTheGameShips) {
    for (const char* text : {"", "abc", "ёжик", "Straße", "coração", "😀 emoji"}) {
        EXPECT_EQ(ToUtf8(ToUtf16(text)), text);
    }
    EXPECT_EQ(ToUtf16("ёж"), u"ёж");
    EXPECT_EQ(ToUtf16("😀").size(), 2u);  // a surrogate pair counts as two code units
}

TEST(Utf, MalformedInputIsRefused) {
    EXPECT_THROW(ToUtf16("\xC3"), std::invalid_argument);
    EXPECT_THROW(ToUtf16("\xFF\xFE"), std::invalid_argument);
    EXPECT_THROW(ToUtf8(std::u16string(1, char16_t{0xD800})), std::invalid_argument);
}

}  // namespace
}  // namespace glyphora
