/*
 * Remembers clip, loop flag and volume, and forwards them to the device.
 */
#include "engine/audio/MusicSource.h"

#include "engine/audio/Decibels.h"

namespace glyphora {

MusicSource::MusicSource(AudioDevice& device) : device(device) {
    // Brings the device to the member's initial volume before anything plays.
    device.SetMusicVolume(volume);
}

void MusicSource::Play() {
    if (clip) {
        device.PlayMusic(clip, loop);
    }
}

void MusicSource::Stop() {
    device.StopMusic();
}

void MusicSource::SetVolume(float newVolume) {
    volume = ClampVolume(newVolume);
    device.SetMusicVolume(volume);
}

}  // namespace glyphora
