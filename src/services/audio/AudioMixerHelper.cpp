/*
 * Keeps one helper, and the mixer and settings it is built from, in a function-local static. A
 * volume is clamped, turned into decibels and written to each named mixer parameter.
 */
#include "services/audio/AudioMixerHelper.h"

#include <memory>
#include <string>

#include "engine/audio/Decibels.h"
#include "engine/log/Log.h"

namespace glyphora {
namespace {

struct Holder {
    AudioMixer* mixer = nullptr;
    AudioVolumeSettings* settings = nullptr;
    std::unique_ptr<AudioMixerHelper> instance;
};

Holder& TheHolder() {
    static Holder holder;
    return holder;
}

}  // namespace

void AudioMixerHelper::Install(AudioMixer& mixer, AudioVolumeSettings& settings) {
    Holder& holder = TheHolder();
    // Dropped first because the old instance holds references to the earlier mixer and settings;
    // the next Instance() builds one on the new pair.
    holder.instance.reset();
    holder.mixer = &mixer;
    holder.settings = &settings;
}

AudioMixerHelper* AudioMixerHelper::Instance() {
    Holder& holder = TheHolder();
    if (!holder.instance) {
        if (holder.mixer == nullptr) {
            Log::Error("AudioMixerHelper used before the mixer was installed");
            return nullptr;
        }
        holder.instance.reset(new AudioMixerHelper(*holder.mixer, *holder.settings));
    }
    return holder.instance.get();
}

void AudioMixerHelper::Reset() {
    TheHolder() = Holder{};
}

AudioMixerHelper::AudioMixerHelper(AudioMixer& mixer, AudioVolumeSettings& settings)
    : mixer(mixer), settings(settings) {
    Apply(settings.GetSFXVolume());
}

void AudioMixerHelper::SetSFXVolume(float volume) {
    // Clamped here as well as in Apply so that the stored value is in range too: 1.5 is applied
    // and stored as 1.
    volume = ClampVolume(volume);
    Apply(volume);
    settings.SetSFXVolume(volume);
}

void AudioMixerHelper::Apply(float volume) {
    const float decibels = VolumeToDecibels(ClampVolume(volume));
    for (std::string_view parameter : VOLUME_PARAMETER_NAMES) {
        // A parameter the mixer refuses is logged and the loop goes on, so the others still get
        // the volume.
        if (!mixer.SetFloat(parameter, decibels)) {
            Log::Error("AudioMixerHelper: the mixer exposes no parameter " + std::string(parameter));
        }
    }
}

}  // namespace glyphora
