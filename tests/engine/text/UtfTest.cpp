#include "engine/text/Utf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace glyphora {
namespace {

TEST(Utf, RoundTripsEveryScriptTheGameShips) {
    for (const char* text : {"", "abc", "ёжик", "Straße", "coração", "😀 emoji"}) {
        EXPECT_EQ(ToUtf8(ToUtf16(text)), text);
    }
    EXPECT_EQ(ToUtf16("ёж"), u"ёж");
    EXPECT_EQ(ToUtf16("😀").size(), 2u);  // a surrogate pair counts as two code units
}

TEST(Utf, EveryScalarValueEncodesAsTheDecoderReadsItBack) {
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        if (code == 0xD800) {
            code = 0xE000;  // surrogates are no scalar values
        }
        std::u16string unit;
        if (code < 0x10000) {
            unit.push_back(static_cast<char16_t>(code));
        } else {
            unit.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            unit.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        }
        ASSERT_EQ(ToUtf16(ToUtf8(unit)), unit) << static_cast<uint32_t>(code);
    }
}

TEST(Utf, AppendUtf8AddsOntoTheText) {
    std::string text = "слово:";
    AppendUtf8(text, u"ёж😀");
    EXPECT_EQ(text, "слово:ёж😀");
}

TEST(Utf, MalformedInputIsRefused) {
    EXPECT_THROW(ToUtf16("\xC3"), std::invalid_argument);
    EXPECT_THROW(ToUtf16("\xFF\xFE"), std::invalid_argument);
    const std::u16string unpaired[] = {
        {char16_t{0xD800}},                    // a high surrogate at the end
        {char16_t{0xDC00}, u'a'},              // a low one first
        {u'a', char16_t{0xDBFF}, u'b'},        // a high one before a letter
        {char16_t{0xD800}, char16_t{0xD800}},  // two high ones
    };
    for (const std::u16string& text : unpaired) {
        EXPECT_THROW(ToUtf8(text), std::invalid_argument);
    }
}

}  // namespace
}  // namespace glyphora
