/*
 * Pins down the two conversions between linear volume and decibels, 20 * log10(volume) one way and
 * 10^(dB / 20) the other, with silence as a special case in both.
 */
#include "engine/audio/Decibels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace glyphora {
namespace {

constexpr float INF = std::numeric_limits<float>::infinity();

TEST(Decibels, VolumeMapsToTwentyTimesItsLogarithm) {
    struct Case {
        float volume;
        float decibels;
    };
    for (const Case& c : {Case{1.0f, 0.0f}, Case{0.5f, -6.0206f}, Case{0.1f, -20.0f}, Case{0.01f, -40.0f}}) {
        EXPECT_NEAR(VolumeToDecibels(c.volume), c.decibels, 1e-3f) << "volume " << c.volume;
    }
    // The logarithm of a negative number is NaN, so these inputs need a rule of their own: all
    // count as silence.
    for (float silent : {0.0f, -0.5f, std::nanf("")}) {
        EXPECT_EQ(VolumeToDecibels(silent), -INF) << "volume " << silent;
    }
}

TEST(Decibels, GainIsExactlyZeroAtAndBelowTheSilentLevel) {
    struct Case {
        float decibels;
        float gain;
    };
    for (const Case& c : {Case{0.0f, 1.0f}, Case{-6.0206f, 0.5f}, Case{-20.0f, 0.1f}, Case{6.0206f, 2.0f},
                          Case{-79.9f, 1.0116e-4f}}) {
        // The tolerance is 0.1 percent of the expected gain. A fixed 1e-3 would let a gain of zero
        // pass for the -79.9 dB case, which must still be audible.
        EXPECT_NEAR(DecibelsToGain(c.decibels), c.gain, c.gain * 1e-3f) << c.decibels << " dB";
    }
    for (float silent : {SILENT_DECIBELS, -100.0f, -INF, std::nanf("")}) {
        EXPECT_EQ(DecibelsToGain(silent), 0.0f) << silent << " dB";
    }
}

TEST(Decibels, HalvingTheVolumeRoundTripsThroughDecibels) {
    EXPECT_NEAR(DecibelsToGain(VolumeToDecibels(0.5f)), 0.5f, 1e-6f);
    EXPECT_EQ(DecibelsToGain(VolumeToDecibels(0.0f)), 0.0f);
}

}  // namespace
}  // namespace glyphora
