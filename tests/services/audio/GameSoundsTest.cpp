/*
 * Checks the real sound list against the files in the assets folder and follows the sounds from
 * there to the device. The list is read into the cache, the cache loads the clips, and GameSounds
 * registers them with a player and a music source whose output the silent device records. A last
 * test swaps the assets for a scratch folder with a single sound to show what happens to the
 * missing ones.
 */
#include "services/audio/GameSounds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/files/PackageReader.h"
#include "services/audio/AudioFakes.h"
#include "services/audio/AudioMixerHelper.h"

namespace glyphora {
namespace {

// Without GLYPHORA_ASSETS the path is relative, so the tests must then run from the directory that
// holds "assets".
std::filesystem::path AssetsFolder() {
    const char* assets = std::getenv("GLYPHORA_ASSETS");
    return assets != nullptr ? assets : "assets";
}

// The shipped list and sounds, read the way the game reads them.
class ShippedSoundsTest : public ::testing::Test {
protected:
    PackageReader files{AssetsFolder()};
    SilentAudioDevice device;
    // Built on the reader and the device, so it has to stay declared after both.
    AudioStreamCache cache{files, device};
    RoutineWorld world;
};

TEST_F(ShippedSoundsTest, TheListNamesFilesThatExistWithTheTypeOfTheirExtension) {
    ASSERT_TRUE(cache.ReadList()) << AssetsFolder();
    // An empty list would let the loop below pass without checking a single clip.
    ASSERT_FALSE(cache.infoList.empty());
    for (const Clip& clip : cache.infoList) {
        const BytesResult read = files.ReadBytes(clip.RelativePath());
        EXPECT_TRUE(read.ok && !read.value.empty()) << clip.RelativePath() << ": " << read.error;
        // Any other extension maps to -1, so a clip that has one fails unless its Type is -1 too.
        const int expectedType = clip.Ext == "mp3"   ? 13
                                 : clip.Ext == "ogg" ? 14
                                 : clip.Ext == "wav" ? 20
                                                     : -1;
        EXPECT_EQ(clip.Type, expectedType) << clip.name;
        EXPECT_TRUE(clip.Caching) << clip.name << ": every shipped sound is meant to stay decoded";
    }
}

TEST_F(ShippedSoundsTest, EveryGameSoundIsListedOnceAndEverySoundFileIsListed) {
    ASSERT_TRUE(cache.ReadList());
    // A multiset keeps duplicates, so a name listed twice counts 2 and fails; a plain set would
    // hide it.
    std::multiset<std::string> listed;
    for (const Clip& clip : cache.infoList) {
        listed.insert(clip.name);
    }
    for (const auto& effect : GameSounds::Effects()) {
        EXPECT_EQ(listed.count(std::string(effect.sound)), 1u) << effect.sound;
    }
    EXPECT_EQ(listed.count(std::string(GameSounds::MUSIC)), 1u);
    for (const auto& file : std::filesystem::directory_iterator(AssetsFolder() / Clip::SOUNDS_FOLDER)) {
        // Files are matched by name without extension: "click.ogg" is looked up as "click".
        EXPECT_EQ(listed.count(file.path().stem().string()), 1u) << "not in the list: " << file.path();
    }
}

TEST_F(ShippedSoundsTest, EachEffectPlaysThroughItsGroupAtThePlayersVolume) {
    // The clips must be loaded before RegisterEffects and LoadMusic, which take them from the
    // cache.
    world.Run(cache.LoadAtStartUp(world.host));
    AudioMixer mixer(device, GameSounds::MixerGroups());
    SoundPlayer player(device);
    MusicSource music(device);
    FakeVolumeSettings settings;
    settings.sfxVolume = 0.5f;
    AudioMixerHelper::Install(mixer, settings);
    ASSERT_NE(AudioMixerHelper::Instance(), nullptr);

    EXPECT_EQ(GameSounds::RegisterEffects(cache, mixer, player),
              static_cast<int>(GameSounds::Effects().size()));
    for (const auto& effect : GameSounds::Effects()) {
        EXPECT_TRUE(player.Play(effect.sound));
        const auto& played = device.PlayedSounds().back();
        EXPECT_EQ(played.clip->Name(), effect.sound);
        EXPECT_EQ(mixer.GroupName(played.group), effect.group);
        // The 0.5 stored as the effect volume comes out as the gain, give or take 0.0001 for
        // rounding.
        EXPECT_NEAR(played.gain, 0.5f, 1e-4f);
    }
    ASSERT_TRUE(GameSounds::LoadMusic(cache, music));
    music.Play();
    EXPECT_EQ(device.MusicClip()->Name(), GameSounds::MUSIC);
    EXPECT_TRUE(device.MusicLoops());
    // The helper is reached through a static and was given the local mixer and settings, so it is
    // reset before they go out of scope.
    AudioMixerHelper::Reset();
}

TEST(GameSounds, ASoundTheListLacksIsLeftOutWithAWarning) {
    const ScratchAssets files;
    files.Put("sounds.json", R"([{"name": "click", "Ext": "ogg", "Type": 14, "Caching": true}])");
    // These four bytes are enough for the clip to load here, as the registration of click below
    // shows.
    files.Put("sounds/click.ogg", "OggS");
    SilentAudioDevice device;
    AudioStreamCache cache(files.Reader(), device);
    RoutineWorld world;
    world.Run(cache.LoadAtStartUp(world.host));
    AudioMixer mixer(device, GameSounds::MixerGroups());
    SoundPlayer player(device);
    MusicSource music(device);
    // Capturing starts after the load, so only warnings from registering and from the music are
    // counted.
    LogCapture log;

    EXPECT_EQ(GameSounds::RegisterEffects(cache, mixer, player), 1);
    EXPECT_TRUE(player.Contains(GameSounds::CLICK));
    EXPECT_FALSE(player.Contains(GameSounds::FOUND_WORD));
    EXPECT_FALSE(GameSounds::LoadMusic(cache, music));
    EXPECT_EQ(music.GetClip(), nullptr);
    // One warning for each effect but click, which is size - 1, plus one for the music, gives size
    // again.
    EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(GameSounds::Effects().size()));
}

}  // namespace
}  // namespace glyphora
