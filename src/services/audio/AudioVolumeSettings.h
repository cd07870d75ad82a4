#pragma once

#include <functional>

#include "engine/event/Subscription.h"

namespace glyphora {

/// The player's stored volumes as the audio code needs them: the sound-effect volume and the music
/// volume, both linear 0 to 1, and a notification after every write of the music volume. The player data
/// store implements it; the audio code never stores a volume itself. Main thread only.
class AudioVolumeSettings {
public:
    using MusicVolumeHandler = std::function<void(float volume)>;

    virtual ~AudioVolumeSettings() = default;

    virtual float GetSFXVolume() const = 0;
    virtual void SetSFXVolume(float volume) = 0;
    virtual float GetMusicVolume() const = 0;

    /// Calls `handler` with the new volume after every write of the music volume, for as long as the
    /// returned token lives.
    [[nodiscard]] virtual Subscription SubscribeMusicVolumeChanged(MusicVolumeHandler handler) = 0;
};

}  // namespace glyphora
