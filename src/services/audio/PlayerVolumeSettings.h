#pragma once

#include "services/audio/AudioVolumeSettings.h"

namespace glyphora {

/// The player's stored volumes (DataManager) as the audio code reads them. Holds nothing itself: every
/// read and write goes to DataManager, which must be configured. Main thread only.
class PlayerVolumeSettings final : public AudioVolumeSettings {
public:
    float GetSFXVolume() const override;
    void SetSFXVolume(float volume) override;
    float GetMusicVolume() const override;
    /// Follows DataManager::MusicVolumeChangedEvent.
    Subscription SubscribeMusicVolumeChanged(MusicVolumeHandler handler) override;
};

}  // namespace glyphora
