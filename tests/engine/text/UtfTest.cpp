#include "engine/text/Utf.h"

#include <gtest/gtest.h>
#include <unicode/ustring.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace glyphora {
namespace {

// ICU's strict conversion, the reference of what well-formed UTF-8 is.
std::optional<std::u16string> IcuDecode(const std::string& utf8) {
    std::u16string units(utf8.size(), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(units.data(), static_cast<int32_t>(units.size()), &length, utf8.data(),
                  static_cast<int32_t>(utf8.size()), &status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    units.resize(static_cast<size_t>(length));
    return units;
}

std::optional<std::u16string> OurDecode(const std::string& utf8) {
    try {
        return ToUtf16(utf8);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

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

TEST(Utf, DecodesAndRefusesExactlyWhatIcuDoes) {
    // Every lead byte with the second bytes at the edges of every range that decides, then continuation
    // bytes or not, bare and between ASCII runs (ASCII is skipped eight bytes at a time, so a sequence
    // may start anywhere in a block).
    const unsigned char secondBytes[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
    const unsigned char laterBytes[] = {0x41, 0x80, 0xBF, 0xC0};
    const std::string contexts[][2] = {{"", ""}, {"abcdefg", "hijklmnop"}, {"abcdefghijk", ""}};
    size_t refused = 0;
    std::string text;
    const auto check = [&](std::string_view sequence) {
        for (const auto& [before, after] : contexts) {
            text.assign(before).append(sequence).append(after);
            const auto expected = IcuDecode(text);
            if (OurDecode(text) != expected || IsUtf8(text) != expected.has_value()) {
                ADD_FAILURE() << "decoded otherwise: " << testing::PrintToString(text);
            }
            refused += expected ? 0 : 1;
        }
    };
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        char sequence[4] = {static_cast<char>(lead)};
        check({sequence, 1});
        for (const unsigned char second : secondBytes) {
            sequence[1] = static_cast<char>(second);
            check({sequence, 2});
            for (const unsigned char third : laterBytes) {
                sequence[2] = static_cast<char>(third);
                check({sequence, 3});
                for (const unsigned char fourth : laterBytes) {
                    sequence[3] = static_cast<char>(fourth);
                    check({sequence, 4});
                }
            }
        }
    }
    EXPECT_GT(refused, 0u);
}

TEST(Utf, DecodeUtf8WritesIntoTheGivenRoom) {
    const std::string text = "ascii-only run, then ёж and 😀.";
    std::u16string room(text.size() + 1, u'#');
    const size_t written = DecodeUtf8(text, room.data());
    EXPECT_EQ(room.substr(0, written), ToUtf16(text));
    EXPECT_EQ(room.substr(written), std::u16string(room.size() - written, u'#'));
    EXPECT_THROW(DecodeUtf8("abc\xED\xA0\x80", room.data()), std::invalid_argument);  // a surrogate
}

TEST(Utf, ShortWordsDecodeWhereverALongerLetterOrABadByteStands) {
    // Words of 4 to 16 bytes are read in two overlapping blocks: every length, with a two-byte letter,
    // a lone continuation byte or nothing but ASCII at every place, decodes as ICU decodes it and
    // writes nothing past its units.
    for (size_t length = 0; length <= 20; ++length) {
        for (size_t at = 0; at <= length; ++at) {
            for (const std::string_view odd : {"", "\xC3\xA9", "\x80"}) {
                std::string text;
                for (size_t i = 0; i < length; ++i) {
                    text += static_cast<char>('a' + i);
                }
                text.insert(at, odd);
                const auto expected = IcuDecode(text);
                std::u16string room(text.size() + 4, u'#');
                try {
                    const size_t written = DecodeUtf8(text, room.data());
                    ASSERT_TRUE(expected.has_value()) << testing::PrintToString(text);
                    EXPECT_EQ(room.substr(0, written), *expected) << testing::PrintToString(text);
                    EXPECT_EQ(room.substr(written), std::u16string(room.size() - written, u'#'));
                } catch (const std::invalid_argument&) {
                    EXPECT_FALSE(expected.has_value()) << testing::PrintToString(text);
                }
            }
        }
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
