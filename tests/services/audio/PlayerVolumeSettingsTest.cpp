/*
 * Checks that PlayerVolumeSettings reads and writes the volumes held by DataManager, and that a
 * GameMusicHandler built on it follows them. A change goes from DataManager through the settings
 * to the handler and on to the music source, and is read back at the device without running a
 * frame.
 */
#include "services/audio/PlayerVolumeSettings.h"

#include <gtest/gtest.h>

#include "data/PlayerDataTestSupport.h"
#include "engine/audio/SilentAudioDevice.h"
#include "services/audio/AudioFakes.h"
#include "services/audio/GameMusicHandler.h"

namespace glyphora {
namespace {

class PlayerVolumeSettingsTest : public test::PlayerDataTest {
protected:
    GameMusicHandler& MakeHandler() {
        return world.engine.GetWorld().CreateNode("Music").AddBehaviour<GameMusicHandler>(music, settings);
    }

    SilentAudioDevice device;
    MusicSource music{device};
    PlayerVolumeSettings settings;
    // Last member, so the handlers go before the settings and music they were given.
    RoutineWorld world;
};

TEST_F(PlayerVolumeSettingsTest, TheMusicFollowsAMusicVolumeWrittenToThePlayerDataAtOnce) {
    DataManager::SetMusicVolume(0.3f);
    MakeHandler();
    EXPECT_FLOAT_EQ(device.MusicVolume(), 0.3f);

    DataManager::SetMusicVolume(0.8f);
    EXPECT_FLOAT_EQ(device.MusicVolume(), 0.8f);
    DataManager::SetMusicVolume(0.0f);
    EXPECT_FLOAT_EQ(device.MusicVolume(), 0.0f);
}

TEST_F(PlayerVolumeSettingsTest, VolumesAreReadFromAndWrittenToThePlayerData) {
    settings.SetSFXVolume(0.4f);
    EXPECT_FLOAT_EQ(DataManager::SFXVolume(), 0.4f);
    DataManager::SetSFXVolume(0.7f);
    EXPECT_FLOAT_EQ(settings.GetSFXVolume(), 0.7f);
    DataManager::SetMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(settings.GetMusicVolume(), 0.2f);
}

TEST_F(PlayerVolumeSettingsTest, AHandlerGoneStopsFollowingThePlayerData) {
    GameMusicHandler& handler = MakeHandler();
    world.engine.GetWorld().Destroy(handler.GetNode());
    world.engine.RunFrame();
    const float before = device.MusicVolume();
    // The new volume must differ from the current one, or an unchanged device would prove nothing:
    // 0.5 becomes 0.9, anything else becomes 0.5.
    DataManager::SetMusicVolume(before == 0.5f ? 0.9f : 0.5f);
    EXPECT_FLOAT_EQ(device.MusicVolume(), before);
}

}  // namespace
}  // namespace glyphora
