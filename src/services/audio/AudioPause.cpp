/*
 * Passes each call straight to the installed device without counting, so pauses do not nest here.
 */
#include "services/audio/AudioPause.h"

#include "engine/audio/AudioDevice.h"

namespace glyphora {

void AudioPause::Install(AudioDevice* newDevice) {
    device = newDevice;
}

void AudioPause::PauseAll() {
    if (device != nullptr) {
        device->SetPaused(true);
    }
}

void AudioPause::ResumeAll() {
    if (device != nullptr) {
        device->SetPaused(false);
    }
}

}  // namespace glyphora
