/*
 * Checks how a GameMusicHandler carries volumes from the settings to a MusicSource: the stored
 * volume at creation, stored changes from the first activation on, and temporary volumes sent
 * through a static call. Handlers sit on nodes of a private world and share one silent device and
 * one fake settings object. The tests read the result back as the volume of the device or source,
 * and as the number of subscribers.
 */
#include "services/audio/GameMusicHandler.h"

#include <gtest/gtest.h>

#include "engine/audio/SilentAudioDevice.h"
#include "services/audio/AudioFakes.h"

namespace glyphora {
namespace {

class GameMusicHandlerTest : public ::testing::Test {
protected:
    // A handler on a node of its own; an inactive node keeps it from its first activation.
    GameMusicHandler& MakeHandler(MusicSource& source, bool active = true) {
        Node& node = world.engine.GetWorld().CreateNode("Music");
        node.SetActive(active);
        return node.AddBehaviour<GameMusicHandler>(source, settings);
    }
    void Destroy(GameMusicHandler& handler) {
        world.engine.GetWorld().Destroy(handler.GetNode());
        // The frame lets the world finish the removal before the caller looks at subscriptions or
        // volumes.
        world.engine.RunFrame();
    }

    SilentAudioDevice device;
    MusicSource music{device};
    FakeVolumeSettings settings;
    // Declared last, so it is destroyed first, while the music and settings handed to its handlers
    // still exist.
    RoutineWorld world;
};

TEST_F(GameMusicHandlerTest, TheStoredVolumeAppliesWhenTheHandlerIsMade) {
    settings.musicVolume = 0.3f;
    MakeHandler(music, false);
    EXPECT_FLOAT_EQ(device.MusicVolume(), 0.3f);
}

TEST_F(GameMusicHandlerTest, FromStartOnEveryChangeOfTheStoredVolumeReachesTheMusicOnce) {
    Node& node = MakeHandler(music, false).GetNode();
    settings.WriteMusicVolume(0.2f);
    // 0.6 is the fake's starting volume, taken over at creation; the 0.2 just written did not
    // arrive.
    EXPECT_FLOAT_EQ(music.Volume(), 0.6f);  // not following before its first activation

    node.SetActive(true);
    node.SetActive(false);
    node.SetActive(true);  // reactivated: still one subscription
    EXPECT_EQ(settings.SubscriberCount(), 1u);
    settings.WriteMusicVolume(0.9f);
    EXPECT_FLOAT_EQ(device.MusicVolume(), 0.9f);
}

TEST_F(GameMusicHandlerTest, ATemporaryVolumeReachesTheMusicWithoutBeingStored) {
    MakeHandler(music);
    GameMusicHandler::SetTemporaryMusicVolume(0.1f);
    EXPECT_FLOAT_EQ(device.MusicVolume(), 0.1f);
    EXPECT_FLOAT_EQ(settings.musicVolume, 0.6f);
}

TEST_F(GameMusicHandlerTest, TheFirstHandlerTakesTemporaryVolumesAndAGoneHandlerNoLonger) {
    MusicSource other{device};
    GameMusicHandler& first = MakeHandler(music);
    {
        GameMusicHandler& second = MakeHandler(other, false);
        GameMusicHandler::SetTemporaryMusicVolume(0.4f);
        EXPECT_FLOAT_EQ(music.Volume(), 0.4f);
        EXPECT_FLOAT_EQ(other.Volume(), 0.6f);
        Destroy(second);
    }
    Destroy(first);
    EXPECT_EQ(settings.SubscriberCount(), 0u);
    GameMusicHandler::SetTemporaryMusicVolume(0.8f);  // no handler: nothing happens
    settings.WriteMusicVolume(0.7f);                  // and no stale subscription fires
    // Still the temporary 0.4 from above: neither 0.8 nor 0.7 got through.
    EXPECT_FLOAT_EQ(music.Volume(), 0.4f);
}

}  // namespace
}  // namespace glyphora
