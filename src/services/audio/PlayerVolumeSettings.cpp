/*
 * Passes volume reads, writes and the music subscription straight to the static DataManager; no
 * copy is kept, so two instances read the same values and need no syncing.
 */
#include "services/audio/PlayerVolumeSettings.h"

#include <utility>

#include "data/player/DataManager.h"

namespace glyphora {

float PlayerVolumeSettings::GetSFXVolume() const {
    return DataManager::SFXVolume();
}

void PlayerVolumeSettings::SetSFXVolume(float volume) {
    DataManager::SetSFXVolume(volume);
}

float PlayerVolumeSettings::GetMusicVolume() const {
    return DataManager::MusicVolume();
}

Subscription PlayerVolumeSettings::SubscribeMusicVolumeChanged(MusicVolumeHandler handler) {
    return DataManager::MusicVolumeChangedEvent.Subscribe(std::move(handler));
}

}  // namespace glyphora
