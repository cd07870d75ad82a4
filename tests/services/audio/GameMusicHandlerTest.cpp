#include "services/audio/GameMusicHandler.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/SilentAudioDevice.h"
#include "services/audio/AudioFakes.h"

namespace glyphora {
namespace {

class GameMusicHandlerTest : public ::testing::Test {
protected:
    SilentAudioDevice device;
    MusicSource music{device};
    FakeVolumeSettings settings;
};

TEST_F(GameMusicHandlerTest, TheStoredVolumeAppliesWhenTheHandlerIsMade) {
    settings.musicVolume = 0.3f;
    GameMusicHandler handler(music, settings);
    EXPECT_FLOAT_EQ(device.MusicVolume(), 0.3f);
}

TEST_F(GameMusicHandlerTest, FromStartOnEveryChangeOfTheStoredVolumeReachesTheMusicOnce) {
    GameMusicHandler handler(music, settings);
    settings.WriteMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(music.Volume(), 0.6f);  // not following before it starts

    handler.Start();
    handler.Start();  // reactivated: still one subscription
    EXPECT_EQ(settings.SubscriberCount(), 1u);
    settings.WriteMusicVolume(0.9f);
    EXPECT_FLOAT_EQ(device.MusicVolume(), 0.9f);
}

TEST_F(GameMusicHandlerTest, ATemporaryVolumeReachesTheMusicWithoutBeingStored) {
    GameMusicHandler handler(music, settings);
    GameMusicHandler::SetTemporaryMusicVolume(0.1f);
    EXPECT_FLOAT_EQ(device.MusicVolume(), 0.1f);
    EXPECT_FLOAT_EQ(settings.musicVolume, 0.6f);
}

TEST_F(GameMusicHandlerTest, TheFirstHandlerTakesTemporaryVolumesAndAGoneHandlerNoLonger) {
    MusicSource other{device};
    auto first = std::make_unique<GameMusicHandler>(music, settings);
    first->Start();
    {
        GameMusicHandler second(other, settings);
        GameMusicHandler::SetTemporaryMusicVolume(0.4f);
        EXPECT_FLOAT_EQ(music.Volume(), 0.4f);
        EXPECT_FLOAT_EQ(other.Volume(), 0.6f);
    }
    first.reset();
    EXPECT_EQ(settings.SubscriberCount(), 0u);
    GameMusicHandler::SetTemporaryMusicVolume(0.8f);  // no handler: nothing happens
    settings.WriteMusicVolume(0.7f);                  // and no stale subscription fires
    EXPECT_FLOAT_EQ(music.Volume(), 0.4f);
}

}  // namespace
}  // namespace glyphora
