/*
 * Checks two helpers on connection bit flags: reversing one direction, and testing that a whole
 * set of flags is present.
 */
#include "game/board/Connection.h"

#include <gtest/gtest.h>

namespace glyphora {
namespace {

using enum Connection;

TEST(ConnectionExtensions, OppositeSwapsSingleDirectionsAndRefusesEverythingElse) {
    EXPECT_EQ(ConnectionExtensions::Opposite(TOP), BOTTOM);
    EXPECT_EQ(ConnectionExtensions::Opposite(BOTTOM), TOP);
    EXPECT_EQ(ConnectionExtensions::Opposite(LEFT), RIGHT);
    EXPECT_EQ(ConnectionExtensions::Opposite(RIGHT), LEFT);
    // A combined value has no single opposite, so even TOP | BOTTOM gives NONE instead of mapping
    // onto itself.
    for (const Connection other :
         {NONE, ALL, TOP | LEFT, TOP | BOTTOM, RIGHT | BOTTOM, static_cast<Connection>(16)}) {
        EXPECT_EQ(ConnectionExtensions::Opposite(other), NONE) << static_cast<int>(other);
    }
}

TEST(ConnectionExtensions, IsSetNeedsEveryBitOfTheFlags) {
    EXPECT_TRUE(ConnectionExtensions::IsSet(TOP | LEFT, TOP));
    EXPECT_TRUE(ConnectionExtensions::IsSet(TOP | LEFT, TOP | LEFT));
    // Sharing TOP is not enough while RIGHT is missing.
    EXPECT_FALSE(ConnectionExtensions::IsSet(TOP | LEFT, TOP | RIGHT));
    EXPECT_FALSE(ConnectionExtensions::IsSet(NONE, BOTTOM));
    EXPECT_TRUE(ConnectionExtensions::IsSet(ALL, RIGHT | BOTTOM));
}

}  // namespace
}  // namespace glyphora
