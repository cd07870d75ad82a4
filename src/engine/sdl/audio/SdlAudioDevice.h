#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace glyphora {

class SdlMixerSession;

/// The sound card through SDL_mixer. Clips are decoded whole into memory (any format the installed
/// SDL_mixer decodes: wav, ogg vorbis, mp3). Channel 0 is the music source; the other voices play
/// one-shots, each carrying the gain of the group it was started through.
///
/// SDL_mixer is one per process, so at most one device is open at a time. Clips keep the mixer open
/// while they live, so a clip may outlive the device that made it (it then plays nowhere). Main thread
/// only.
class SdlAudioDevice final : public AudioDevice {
public:
    /// Opens the default sound output (honours SDL_AUDIODRIVER). Null, after one warning, when there is
    /// no usable output or another device is open.
    static std::unique_ptr<SdlAudioDevice> Open();
    /// Open(), or a SilentAudioDevice when that fails: the game always gets a device and never stops for
    /// want of a sound card.
    static std::unique_ptr<AudioDevice> OpenOrSilent();

    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::shared_ptr<AudioClip> LoadClip(std::span<const uint8_t> bytes, AudioType type) override;
    std::shared_ptr<AudioClip> LoadClipFile(const std::filesystem::path& path, AudioType type) override;

    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, MixerGroupId group) override;
    void SetGroupGain(MixerGroupId group, float gain) override;

    void PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() const override;
    void SetPaused(bool value) override;
    bool IsPaused() const override { return paused; }

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;  // keeps the samples alive while the voice plays them
        MixerGroupId group{};
    };

    explicit SdlAudioDevice(std::shared_ptr<SdlMixerSession> session);
    /// The decoded samples of a clip made by this device, or null (logged) for any other clip.
    Mix_Chunk* ChunkOf(const std::shared_ptr<AudioClip>& clip) const;
    float GroupGain(MixerGroupId group) const;

    std::shared_ptr<SdlMixerSession> session;
    std::vector<Voice> voices;  // indexed by SDL_mixer channel; entry 0 is the music
    std::vector<float> groupGains;
    float musicVolume = 1.0f;
    bool paused = false;
};

}  // namespace glyphora
