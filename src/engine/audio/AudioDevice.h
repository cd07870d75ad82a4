#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioType.h"

namespace glyphora {

/// A mixer group as numbered by AudioMixer: 0, 1, 2 ... in the order the groups were declared.
enum class MixerGroupId : int {};

/// The sound output of the platform: decodes clips, plays one-shot sounds through mixer groups and one
/// music source. The game never talks to it directly; AudioMixer, SoundPlayer and MusicSource do.
///
/// Contract for every backend:
/// - Nothing throws and nothing fails loudly: a clip that does not decode is logged and returned as null;
///   playing a null clip, or a clip made by another device, is logged and ignored.
/// - Gains and volumes are linear, 0 (silent) to 1 (as recorded); values outside are clamped.
/// - Groups start at gain 1. A group's gain applies to the sounds already playing through it as well.
/// - A playing sound keeps its clip alive until it ends, so callers may drop their references at once.
/// Main thread only.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// Decodes a whole clip of `type` from `bytes` (which may be freed when this returns). The clip has no
    /// name yet. Null when the bytes do not decode.
    virtual std::shared_ptr<AudioClip> LoadClip(std::span<const uint8_t> bytes, AudioType type) = 0;
    /// Decodes a whole clip of `type` from a file; the clip is named by the file's stem. Null when the file
    /// is missing or does not decode.
    virtual std::shared_ptr<AudioClip> LoadClipFile(const std::filesystem::path& path, AudioType type) = 0;

    /// Starts `clip` once through `group` at the group's gain. Many one-shots may sound at once; when every
    /// voice is busy the oldest one-shot gives way.
    virtual void PlayOneShot(const std::shared_ptr<AudioClip>& clip, MixerGroupId group) = 0;
    virtual void SetGroupGain(MixerGroupId group, float gain) = 0;

    /// Starts `clip` on the music source from its beginning, replacing what played there; `loop` repeats
    /// it without a gap until StopMusic.
    virtual void PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    /// Whether the music source is sounding (a clip played once ends by itself); paused music counts.
    virtual bool IsMusicPlaying() const = 0;

    /// Holds every sound where it is (true) or lets them go on (false), as while a full-screen ad
    /// covers the game. One-shots asked for while paused are dropped rather than heard late; music
    /// started while paused waits paused.
    virtual void SetPaused(bool paused) = 0;
    virtual bool IsPaused() const = 0;
};

}  // namespace glyphora
