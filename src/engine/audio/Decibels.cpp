/*
 * Converts between linear volume and decibels, with tests negated so that NaN falls into the
 * silent branch.
 */
#include "engine/audio/Decibels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace glyphora {

float VolumeToDecibels(float volume) {
    if (!(volume > 0.0f)) {
        return -std::numeric_limits<float>::infinity();
    }
    return 20.0f * std::log10(volume);
}

float DecibelsToGain(float decibels) {
    if (!(decibels > SILENT_DECIBELS)) {
        return 0.0f;
    }
    // For example, 20 dB gives 10 and -20 dB gives 0.1.
    return std::pow(10.0f, decibels / 20.0f);
}

float ClampVolume(float volume) {
    if (!(volume > 0.0f)) {
        return 0.0f;
    }
    return std::min(volume, 1.0f);
}

}  // namespace glyphora
