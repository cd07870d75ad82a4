/*
 * Checks that Zip and Unzip undo each other and that Zip shifts each byte by its index plus a
 * fixed key.
 */
#include "core/words/WordsUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace glyphora {
namespace {

TEST(WordsUtils, UnzipRestoresWhatZipScrambled) {
    std::string longText;
    for (int i = 0; i < 40; ++i) {
        longText += "ёжик\tStraße\rcoração\n";  // multi-byte letters, well past the 256-byte wrap
    }
    // The explicit length 2 keeps the zero byte, which would otherwise end the text.
    for (const std::string& text : {std::string(), std::string("a"), std::string("\0\xff", 2), longText}) {
        EXPECT_EQ(WordsUtils::Unzip(WordsUtils::Zip(text)), text);
    }
}

TEST(WordsUtils, ZipShiftsEachByteByItsIndexAndTheKey) {
    // 258 equal bytes reach two places past the wrap, so indexes 256 and 257 can be compared with
    // 0 and 1.
    const auto bytes = WordsUtils::Zip(std::string(258, 'a'));
    EXPECT_EQ(bytes[0], static_cast<uint8_t>('a' + WordsUtils::SCRAMBLE_KEY));
    EXPECT_EQ(bytes[1], static_cast<uint8_t>('a' + 1 + WordsUtils::SCRAMBLE_KEY));
    EXPECT_EQ(bytes[256], bytes[0]);  // the index shift wraps at 256
    EXPECT_EQ(bytes[257], bytes[1]);
}

}  // namespace
}  // namespace glyphora
