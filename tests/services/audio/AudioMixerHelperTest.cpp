/*
 * Checks that one sound effects volume reaches all the mixer's volume parameters, the device's
 * group gains and the stored settings. The helper is static: Install supplies the mixer and
 * settings, and the first Instance call makes it and applies the stored volume. The silent device
 * lets the tests read the resulting gain without any sound output.
 */
#include "services/audio/AudioMixerHelper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/SilentAudioDevice.h"
#include "services/audio/AudioFakes.h"
#include "services/audio/GameSounds.h"

namespace glyphora {
namespace {

class AudioMixerHelperTest : public ::testing::Test {
protected:
    void SetUp() override { AudioMixerHelper::Install(mixer, settings); }
    // The helper outlives a fixture unless it is reset, and it would then refer to a destroyed
    // mixer and settings.
    void TearDown() override { AudioMixerHelper::Reset(); }

    // Parameter i and sound group i belong together, so one index checks both the decibels in the
    // mixer and the gain at the device.
    void ExpectAllParameters(float decibels, float gain) {
        for (size_t i = 0; i < AudioMixerHelper::VOLUME_PARAMETER_NAMES.size(); ++i) {
            const auto parameter = AudioMixerHelper::VOLUME_PARAMETER_NAMES[i];
            ASSERT_TRUE(mixer.GetFloat(parameter).has_value()) << parameter;
            EXPECT_NEAR(*mixer.GetFloat(parameter), decibels, 0.01f) << parameter;
            const auto group = mixer.FindGroup(AudioMixerHelper::SOUND_DATABASE_NAMES[i]);
            ASSERT_TRUE(group.has_value());
            EXPECT_NEAR(device.GroupGain(*group), gain, 1e-4f) << parameter;
        }
    }

    SilentAudioDevice device;
    AudioMixer mixer{device, GameSounds::MixerGroups()};
    FakeVolumeSettings settings;
};

TEST_F(AudioMixerHelperTest, TheVolumeSetsAllThreeParametersInDecibelsAndIsStored) {
    struct Case {
        float volume;
        float decibels;
        float gain;
    };
    // Decibels are 20 * log10(volume): 0.5 gives -6.02 and 0.25 gives -12.04. Zero has no
    // logarithm, so it maps to SILENT_DECIBELS with a gain of exactly 0.
    for (const Case& c : {Case{0.5f, -6.02f, 0.5f}, Case{1.0f, 0.0f, 1.0f}, Case{0.25f, -12.04f, 0.25f},
                          Case{0.0f, SILENT_DECIBELS, 0.0f}}) {
        SCOPED_TRACE(c.volume);
        AudioMixerHelper::Instance()->SetSFXVolume(c.volume);
        ExpectAllParameters(c.decibels, c.gain);
        EXPECT_EQ(settings.sfxVolume, c.volume);
        EXPECT_EQ(AudioMixerHelper::Instance()->GetSFXVolume(), c.volume);
    }
}

TEST_F(AudioMixerHelperTest, MakingTheHelperAppliesTheStoredVolume) {
    // This has to be set before the first Instance call, since that call reads it.
    settings.sfxVolume = 0.5f;
    ExpectAllParameters(0.0f, 1.0f);  // nothing applied before the first use
    ASSERT_NE(AudioMixerHelper::Instance(), nullptr);
    ExpectAllParameters(-6.02f, 0.5f);
}

TEST_F(AudioMixerHelperTest, AVolumeOutsideZeroToOneIsClampedBeforeItIsApplied) {
    AudioMixerHelper::Instance()->SetSFXVolume(1.5f);
    ExpectAllParameters(0.0f, 1.0f);
    EXPECT_EQ(settings.sfxVolume, 1.0f);

    // NaN fails every ordered comparison, so a plain range check could let it through. It has to
    // end as silence, and as 0 in the settings.
    AudioMixerHelper::Instance()->SetSFXVolume(std::nanf(""));
    ExpectAllParameters(SILENT_DECIBELS, 0.0f);
    EXPECT_EQ(settings.sfxVolume, 0.0f);
}

TEST(AudioMixerHelperInstall, BeforeInstallThereIsNoHelper) {
    LogCapture log;
    EXPECT_EQ(AudioMixerHelper::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace glyphora
