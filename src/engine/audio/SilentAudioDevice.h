#pragma once

#include <vector>

#include "engine/audio/AudioDevice.h"

namespace glyphora {

/// The device of --headless runs, of tests and of machines without a sound card: plays nothing and
/// remembers what it was asked, so tests can read back which sound went through which group at which
/// gain. Sounds take no time here: music plays until StopMusic.
class SilentAudioDevice final : public AudioDevice {
public:
    struct PlayedSound {
        std::shared_ptr<AudioClip> clip;
        MixerGroupId group;
        float gain;
    };

    /// Any non-empty bytes make a clip (nothing is decoded); empty bytes fail like undecodable ones.
    std::shared_ptr<AudioClip> LoadClip(std::span<const uint8_t> bytes, AudioType type) override;
    /// A clip for a non-empty file; a missing or empty file fails.
    std::shared_ptr<AudioClip> LoadClipFile(const std::filesystem::path& path, AudioType type) override;

    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, MixerGroupId group) override;
    void SetGroupGain(MixerGroupId group, float gain) override;

    void PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() const override { return musicPlaying; }
    void SetPaused(bool value) override { paused = value; }
    bool IsPaused() const override { return paused; }

    /// How many clips were made so far.
    int LoadCount() const { return loadCount; }
    /// Every one-shot in the order played (none while paused), with the gain of its group at that moment.
    const std::vector<PlayedSound>& PlayedSounds() const { return playedSounds; }
    /// The gain last set for a group; 1 for a group never set.
    float GroupGain(MixerGroupId group) const;
    /// The clip last given to PlayMusic (kept after StopMusic), its loop flag and the music volume.
    const std::shared_ptr<AudioClip>& MusicClip() const { return musicClip; }
    bool MusicLoops() const { return musicLoops; }
    float MusicVolume() const { return musicVolume; }

private:
    std::shared_ptr<AudioClip> MakeClip(AudioType type);

    int loadCount = 0;
    std::vector<PlayedSound> playedSounds;
    std::vector<float> groupGains;
    std::shared_ptr<AudioClip> musicClip;
    bool musicLoops = false;
    bool musicPlaying = false;
    float musicVolume = 1.0f;
    bool paused = false;
};

}  // namespace glyphora
