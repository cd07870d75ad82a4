/*
 * Drives the mixer, the sound player and the music source against a silent device, then reads back
 * what reached that device. A parameter set in decibels on the mixer turns into a linear gain for
 * one group, and a sound played later goes out with the gain its group has by then. Music bypasses
 * the groups and has a linear volume of its own. Refused requests, such as an unknown parameter or
 * an unregistered sound, must report false and leave the device as it was.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/MusicSource.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/audio/SoundPlayer.h"

namespace glyphora {
namespace {

class AudioMixerTest : public ::testing::Test {
protected:
    // The silent device makes a clip of these bytes although they hold no real sound, so the name
    // is what lets a test tell clips apart.
    std::shared_ptr<AudioClip> LoadClip(const std::string& name) {
        const uint8_t bytes[] = {1, 2, 3};
        auto clip = device.LoadClip(bytes, AudioType::OggVorbis);
        clip->SetName(name);
        return clip;
    }

    // Declared first because the mixer and the player are built on it; members are destroyed in
    // reverse order, so it also outlives both.
    SilentAudioDevice device;
    // Each pair is a group name and the name of its volume parameter. The position in the list
    // becomes the group id, which gives Clicks 0 and Alerts 1.
    AudioMixer mixer{device, {{"Clicks", "ClicksVolume"}, {"Alerts", "AlertsVolume"}}};
    SoundPlayer player{device};
};

TEST_F(AudioMixerTest, GroupsAreNumberedInDeclarationOrderAndStartAtZeroDecibels) {
    EXPECT_EQ(mixer.FindGroup("Clicks"), MixerGroupId{0});
    EXPECT_EQ(mixer.FindGroup("Alerts"), MixerGroupId{1});
    EXPECT_EQ(mixer.FindGroup("Slides"), std::nullopt);
    EXPECT_EQ(mixer.GetFloat("AlertsVolume"), 0.0f);
    EXPECT_EQ(device.GroupGain(MixerGroupId{1}), 1.0f);
}

TEST_F(AudioMixerTest, AParameterSetsTheLinearGainOfItsGroupOnly) {
    // 10^(-6.0206 / 20) is about 0.5, hence the expected gain of half.
    ASSERT_TRUE(mixer.SetFloat("AlertsVolume", -6.0206f));
    EXPECT_NEAR(device.GroupGain(MixerGroupId{1}), 0.5f, 1e-4f);
    EXPECT_EQ(device.GroupGain(MixerGroupId{0}), 1.0f);
    EXPECT_FLOAT_EQ(*mixer.GetFloat("AlertsVolume"), -6.0206f);
}

TEST_F(AudioMixerTest, MinusInfinityIsKeptAsTheSilentLevelAndSilencesTheGroup) {
    // This is what a volume of zero converts to, so the mixer has to accept it, and it stores the
    // silent level in its place.
    mixer.SetFloat("ClicksVolume", -std::numeric_limits<float>::infinity());
    EXPECT_EQ(mixer.GetFloat("ClicksVolume"), SILENT_DECIBELS);
    EXPECT_EQ(device.GroupGain(MixerGroupId{0}), 0.0f);

    // The top end is clamped as well: unclamped, 100 dB would be a gain of 100000.
    mixer.SetFloat("ClicksVolume", 100.0f);
    EXPECT_EQ(mixer.GetFloat("ClicksVolume"), MAX_DECIBELS);
}

TEST_F(AudioMixerTest, AnUnknownParameterChangesNothing) {
    EXPECT_FALSE(mixer.SetFloat("Clicks", -20.0f));  // a group name is not a parameter name
    EXPECT_EQ(mixer.GetFloat("Clicks"), std::nullopt);
    EXPECT_EQ(device.GroupGain(MixerGroupId{0}), 1.0f);
}

TEST_F(AudioMixerTest, ASoundPlaysThroughItsGroupAtThatGroupsVolume) {
    player.Register("tap", LoadClip("tap.ogg"), *mixer.FindGroup("Clicks"));
    player.Register("found", LoadClip("found.ogg"), *mixer.FindGroup("Alerts"));
    // Set after both sounds are registered, which shows that registering does not freeze the gain:
    // "found" plays at 10^(-20 / 20) = 0.1.
    mixer.SetFloat("AlertsVolume", -20.0f);

    EXPECT_TRUE(player.Play("found"));
    EXPECT_TRUE(player.Play("tap"));

    const auto& played = device.PlayedSounds();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip->Name(), "found.ogg");
    EXPECT_EQ(played[0].group, MixerGroupId{1});
    EXPECT_NEAR(played[0].gain, 0.1f, 1e-5f);
    EXPECT_EQ(played[1].clip->Name(), "tap.ogg");
    EXPECT_EQ(played[1].gain, 1.0f);
}

TEST_F(AudioMixerTest, AnUnregisteredSoundPlaysNothing) {
    EXPECT_FALSE(player.Play("tap"));
    EXPECT_TRUE(device.PlayedSounds().empty());
}

TEST_F(AudioMixerTest, RegisteringANameAgainReplacesItsClipAndGroup) {
    player.Register("tap", LoadClip("old.ogg"), MixerGroupId{0});
    player.Register("tap", LoadClip("new.ogg"), MixerGroupId{1});
    player.Play("tap");
    ASSERT_EQ(device.PlayedSounds().size(), 1u);
    EXPECT_EQ(device.PlayedSounds()[0].clip->Name(), "new.ogg");
    EXPECT_EQ(device.PlayedSounds()[0].group, MixerGroupId{1});
}

TEST_F(AudioMixerTest, MusicVolumeIsLinearClampedAndFollowsThePlayingMusic) {
    MusicSource music(device);
    music.Play();  // no clip yet: nothing starts
    EXPECT_FALSE(music.IsPlaying());

    music.SetClip(LoadClip("loop.ogg"));
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(device.MusicLoops());

    // The music is already playing, so the new volume has to reach the device without another
    // Play.
    music.SetVolume(0.6f);
    EXPECT_FLOAT_EQ(device.MusicVolume(), 0.6f);
    music.SetVolume(3.0f);
    EXPECT_EQ(music.Volume(), 1.0f);
    music.SetVolume(-1.0f);
    EXPECT_EQ(device.MusicVolume(), 0.0f);

    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

TEST(SilentAudioDevice, EmptyBytesOrAMissingFileMakeNoClip) {
    SilentAudioDevice device;
    EXPECT_EQ(device.LoadClip({}, AudioType::Wav), nullptr);
    EXPECT_EQ(device.LoadClipFile("/nonexistent/click.wav", AudioType::Wav), nullptr);
    // Failed loads do not count.
    EXPECT_EQ(device.LoadCount(), 0);
}

}  // namespace
}  // namespace glyphora
