#include "core/generation/StableStringHash.h"

#include <gtest/gtest.h>

#include <string>

namespace glyphora {
namespace {

TEST(StableStringHash, PublishedValues) {
    EXPECT_EQ(StableStringHash(u""), 371857150);
    EXPECT_EQ(StableStringHash(u"abc"), 1099313834);
}

TEST(StableStringHash, ACodeUnitZeroEndsTheText) {
    // A zero at an odd and at an even position: both must cut the text there.
    const std::u16string evenCut(u"ab\0cd", 5);
    const std::u16string oddCut(u"abc\0d", 5);
    EXPECT_EQ(StableStringHash(evenCut), StableStringHash(u"ab"));
    EXPECT_EQ(StableStringHash(oddCut), StableStringHash(u"abc"));
}

TEST(StableStringHash, DependsOnOrderAndOnEveryUnit) {
    EXPECT_NE(StableStringHash(u"ab"), StableStringHash(u"ba"));
    EXPECT_NE(StableStringHash(u"user_1"), StableStringHash(u"user_2"));
    EXPECT_NE(StableStringHash(u"кот"), StableStringHash(u"ток"));
}

}  // namespace
}  // namespace glyphora
