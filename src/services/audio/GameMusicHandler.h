#pragma once

#include "engine/audio/MusicSource.h"
#include "services/audio/AudioVolumeSettings.h"

namespace glyphora {

/// Keeps the music source's volume equal to the player's music volume: sets it when made, and from
/// Start() on follows every change of the stored volume. The first handler made is the one
/// SetTemporaryMusicVolume acts on, until it is destroyed.
///
/// The source and the settings must outlive the handler. Main thread only.
class GameMusicHandler {
public:
    GameMusicHandler(MusicSource& GameMusicAudioSource, AudioVolumeSettings& settings);
    ~GameMusicHandler();
    GameMusicHandler(const GameMusicHandler&) = delete;
    GameMusicHandler& operator=(const GameMusicHandler&) = delete;

    /// The first activation: subscribes to the music-volume change, replacing an earlier subscription of
    /// this handler, so a second call never doubles it.
    void Start();

    /// Sets the playing music's volume without storing it (a preview while a slider moves, a fade);
    /// nothing happens when no handler lives.
    static void SetTemporaryMusicVolume(float volume);

    MusicSource& GameMusicAudioSource;

private:
    AudioVolumeSettings& settings;
    AudioVolumeSettings::SubscriptionId subscription = 0;
};

}  // namespace glyphora
