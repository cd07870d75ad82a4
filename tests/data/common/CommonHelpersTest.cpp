/*
 * Checks small helpers for text and numbers: writing a number with a given set of digits, drawing
 * random strings, parsing and comparing dotted versions, and reading integers strictly or
 * leniently. The helpers are called directly, without a fixture; the random strings alone depend
 * on shared state, the global generator, which the test seeds itself.
 */
#include "data/common/DecimalText.h"
#include "data/common/DottedVersion.h"
#include "data/common/NumbersExtensions.h"
#include "data/common/StringUtils.h"
#include "data/player/DataManager.h"
#include "engine/random/GlobalRandom.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace glyphora {
namespace {

TEST(NumbersExtensions, WritesNumbersWithTheGivenDigitsMostSignificantFirst) {
    const std::string_view digits = DataManager::UserIDCharsSet;
    EXPECT_EQ(NumbersExtensions::ToNumberSystemString(0, digits), "A");
    // The set holds 60 characters, so 59 is the last single digit and 60 needs a second one.
    EXPECT_EQ(NumbersExtensions::ToNumberSystemString(59, digits), "z");
    EXPECT_EQ(NumbersExtensions::ToNumberSystemString(60, digits), "BA");
    // 3602 is 1 * 3600 + 0 * 60 + 2, which gives the digits B, A and C.
    EXPECT_EQ(NumbersExtensions::ToNumberSystemString(60 * 60 + 2, digits), "BAC");
    EXPECT_EQ(NumbersExtensions::ToNumberSystemString(255, "01"), "11111111");
}

TEST(StringUtils, RandomStringDrawsEveryCharacterFromTheSetAndFollowsTheGlobalGenerator) {
    GlobalRandom::Seed(7);
    const std::string first = StringUtils::RandomString("abc", 300);
    ASSERT_EQ(first.size(), 300u);
    EXPECT_EQ(std::set<char>(first.begin(), first.end()), (std::set<char>{'a', 'b', 'c'}));
    // The same seed again must give the same 300 characters.
    GlobalRandom::Seed(7);
    EXPECT_EQ(StringUtils::RandomString("abc", 300), first);
    EXPECT_EQ(StringUtils::RandomString("abc", 0), "");
}

TEST(DottedVersion, ReadsOnlyDigitsJoinedByDots) {
    for (const char* good : {"1", "1.4.6", "10.0.12.3", "0.0"}) {
        EXPECT_TRUE(DottedVersion::Parse(good).has_value()) << good;
    }
    // The last entry has digits and dots only, but its second number does not fit 32 bits.
    for (const char* bad :
         {"", "1.", ".1", "1..2", "1.4-beta", " 1.4", "v1.4", "-1.4", "+1", "1.99999999999"}) {
        EXPECT_FALSE(DottedVersion::Parse(bad).has_value()) << bad;
    }
}

TEST(DottedVersion, ComparesComponentByComponentWithMissingOnesAsZero) {
    // Dereferences without a check, so it may be given valid versions only.
    const auto v = [](const char* text) { return *DottedVersion::Parse(text); };
    EXPECT_LT(v("1.4.0"), v("1.4.6"));
    EXPECT_LT(v("1.4.10"), v("1.5.0"));  // numbers, not text: 10 > 6 but 4 < 5
    EXPECT_GT(v("1.10"), v("1.9.9"));
    EXPECT_EQ(v("1.5"), v("1.5.0"));
    EXPECT_LT(v("1.5"), v("1.5.0.1"));
}

TEST(DecimalText, StrictAndLenientIntegers) {
    EXPECT_EQ(ParseInt64("-638396640000000000"), -638396640000000000);
    EXPECT_FALSE(ParseInt64(" 12").has_value());
    EXPECT_FALSE(ParseInt64("12x").has_value());
    EXPECT_FALSE(ParseInt64("").has_value());
    // Beyond the 64-bit range, which ends at 9223372036854775807.
    EXPECT_FALSE(ParseInt64("99999999999999999999").has_value());
    // The lenient form allows blanks around the number and one leading plus.
    EXPECT_EQ(ParseInt32Lenient(" +12 "), 12);
    EXPECT_EQ(ParseInt32Lenient("-3"), -3);
    EXPECT_FALSE(ParseInt32Lenient("+-3").has_value());
    EXPECT_FALSE(ParseInt32Lenient("1 2").has_value());
    // Fits 64 bits but not the 32-bit limit of 2147483647.
    EXPECT_FALSE(ParseInt32Lenient("3000000000").has_value());
}

}  // namespace
}  // namespace glyphora
