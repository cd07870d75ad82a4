#include "engine/animation/AnimationTrack.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace glyphora {
namespace {

TrackValue Of(float x, float y = 0.0f) {
    return {x, y, 0.0f, 0.0f};
}

TEST(AnimationTrack, SamplesAreExactAtKeysAndInterpolateBetweenThemByTheLaterKeysEase) {
    // Given out of order on purpose; the two keys at 1.0 make a jump from 20 to 50.
    const AnimationTrack track(AnimatedProperty::Scale, "",
                               {{1.0, Of(20, -2), Ease::InQuad},
                                {0.5, Of(10, -1), Ease::Linear},
                                {0.0, Of(0, 0), Ease::OutQuad},
                                {1.0, Of(50, -5), Ease::Linear},
                                {1.5, Of(50, -5), Ease::Linear}});
    struct Sample {
        double time;
        float x;
        float y;
    };
    const Sample table[] = {
        {0.0, 0, 0},
        {0.25, 5, -0.5},  // linear arrival at 0.5: the first key's OutQuad does not apply
        {0.5, 10, -1},
        {0.75, 12.5f, -1.25f},  // InQuad at half way: a quarter of the way
        {0.999, 19.96f, -1.996f},
        {1.0, 50, -5},  // the later of two keys at one time wins
        {1.25, 50, -5},
        {2.0, 50, -5},  // after the last key: its value
    };
    for (const Sample& sample : table) {
        const TrackValue value = track.Sample(sample.time);
        EXPECT_NEAR(value[0], sample.x, 1e-3f) << "at " << sample.time;
        EXPECT_NEAR(value[1], sample.y, 1e-4f) << "at " << sample.time;
    }
    // Exactly, not nearly, at a key.
    EXPECT_EQ(track.Sample(0.5)[0], 10.0f);
    EXPECT_EQ(track.Sample(1.5)[0], 50.0f);
}

TEST(AnimationTrack, BeforeItsFirstKeyATrackHoldsThatKeysValue) {
    const AnimationTrack track(AnimatedProperty::Alpha, "", {{0.5, Of(0.25f)}, {1.0, Of(1.0f)}});
    EXPECT_EQ(track.Sample(0.0)[0], 0.25f);
    EXPECT_EQ(track.Sample(0.75)[0], 0.625f);
}

TEST(AnimationTrack, ATrackWithoutKeysOrWithAKeyBeforeTimeZeroIsRefused) {
    EXPECT_THROW(AnimationTrack(AnimatedProperty::Alpha, "", {}), std::invalid_argument);
    EXPECT_THROW(AnimationTrack(AnimatedProperty::Alpha, "", {{-0.1, Of(1)}}), std::invalid_argument);
}

}  // namespace
}  // namespace glyphora
