#pragma once

#include <memory>
#include <utility>

#include "engine/audio/AudioDevice.h"

namespace glyphora {

/// The one music source of the game: a clip, a loop flag and a linear volume, sounding on the device's
/// music channel outside the mixer groups.
///
/// The device must outlive the source. Main thread only.
class MusicSource {
public:
    explicit MusicSource(AudioDevice& device);

    /// The clip the next Play starts; changing it does not stop what is playing.
    void SetClip(std::shared_ptr<AudioClip> newClip) { clip = std::move(newClip); }
    const std::shared_ptr<AudioClip>& GetClip() const { return clip; }
    void SetLoop(bool newLoop) { loop = newLoop; }
    bool Loop() const { return loop; }

    /// Starts the clip from its beginning; nothing happens without a clip.
    void Play();
    void Stop();
    bool IsPlaying() const { return device.IsMusicPlaying(); }

    /// Linear volume, clamped to 0..1; applies at once to the playing music. Starts at 1.
    void SetVolume(float newVolume);
    float Volume() const { return volume; }

private:
    AudioDevice& device;
    std::shared_ptr<AudioClip> clip;
    bool loop = true;
    float volume = 1.0f;
};

}  // namespace glyphora
