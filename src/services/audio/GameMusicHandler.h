#pragma once

#include "engine/audio/MusicSource.h"
#include "engine/event/Subscription.h"
#include "engine/node/Behaviour.h"
#include "services/audio/AudioVolumeSettings.h"

namespace glyphora {

/// Keeps the music source's volume equal to the player's music volume: sets it when made, and from its
/// first activation on follows every change of the stored volume, for the rest of its life. The first
/// handler made is the one SetTemporaryMusicVolume acts on, until it is destroyed.
///
/// The source and the settings must outlive the handler. Main thread only.
class GameMusicHandler : public Behaviour {
public:
    GameMusicHandler(MusicSource& GameMusicAudioSource, AudioVolumeSettings& settings);
    ~GameMusicHandler() override;
    GameMusicHandler(const GameMusicHandler&) = delete;
    GameMusicHandler& operator=(const GameMusicHandler&) = delete;

    /// Sets the playing music's volume without storing it (a preview while a slider moves, a fade);
    /// nothing happens when no handler lives.
    static void SetTemporaryMusicVolume(float volume);

    MusicSource& GameMusicAudioSource;

protected:
    /// Subscribes to the music-volume change, replacing an earlier subscription of this handler, so a
    /// reactivation never doubles it. Disabling keeps the subscription: the music follows the stored
    /// volume even while the handler's node is hidden.
    void OnEnable() override;

private:
    AudioVolumeSettings& settings;
    Subscription subscription;
};

}  // namespace glyphora
