/*
 * Checks the easing curves in two ways: a table of inner points compared within a small tolerance,
 * and the end points compared exactly. Exact ends matter because a tween has to land on its target
 * value, not beside it.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace glyphora {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Worked by hand from the standard curves (OutBack's overshoot constant 1.70158).
constexpr EaseCase EASE_TABLE[] = {
    {Ease::Linear, 0.25f, 0.25f},          {Ease::InQuad, 0.25f, 0.0625f},
    {Ease::InQuad, 0.5f, 0.25f},           {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::OutQuad, 0.5f, 0.75f},          {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.5f, 0.5f},         {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},         {Ease::OutCubic, 0.25f, 0.578125f},
    {Ease::OutCubic, 0.5f, 0.875f},        {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},    {Ease::OutBack, 0.25f, 0.8174097f},
    {Ease::OutBack, 0.5f, 1.0876975f},  // past the target on the way
    {Ease::OutElastic, 0.25f, 0.9116117f}, {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutSine, 0.25f, 0.1464466f},  {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InOutSine, 0.75f, 0.8535534f},
};

// The end point test runs over this list, so a new curve is covered there once it is added by
// hand.
constexpr Ease ALL_EASES[] = {Ease::Linear,     Ease::InQuad,   Ease::OutQuad,    Ease::InOutQuad,
                              Ease::InCubic,    Ease::OutCubic, Ease::InOutCubic, Ease::OutBack,
                              Ease::OutElastic, Ease::InOutSine};

// For example, OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. OutBack and OutElastic may exceed 1 on
// the way, so the result isn't limited to 0..1.
TEST(Ease, EachCurveGivesTheStandardValuesAtFixedTimes) {
    for (const EaseCase& entry : EASE_TABLE) {
        EXPECT_NEAR(ApplyEase(entry.ease, entry.t), entry.expected, 1e-6f)
            << "ease " << static_cast<int>(entry.ease) << " at " << entry.t;
    }
}

// Times outside 0..1 give the end values: -0.5 counts as 0 and 1.5 as 1. Equality is exact on
// purpose, since a curve built on sines or powers could otherwise miss 1 by a rounding error.
TEST(Ease, EveryCurveStartsAtZeroAndLandsExactlyOnOneWithTimeClamped) {
    for (const Ease ease : ALL_EASES) {
        EXPECT_EQ(ApplyEase(ease, 0.0f), 0.0f) << static_cast<int>(ease);
        EXPECT_EQ(ApplyEase(ease, 1.0f), 1.0f) << static_cast<int>(ease);
        EXPECT_EQ(ApplyEase(ease, -0.5f), 0.0f) << static_cast<int>(ease);
        EXPECT_EQ(ApplyEase(ease, 1.5f), 1.0f) << static_cast<int>(ease);
    }
}

}  // namespace
}  // namespace glyphora
