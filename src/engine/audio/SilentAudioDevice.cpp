/*
 * Answers audio calls with records instead of sound. Both loaders end in MakeClip, which counts
 * the clip, and PlayOneShot stores each accepted request with its group's gain at that moment.
 * Gains sit in a vector indexed by the group's numeric value, so a later SetGroupGain affects
 * later sounds but not those already recorded.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <string>
#include <system_error>

#include "engine/audio/Decibels.h"
#include "engine/log/Log.h"

namespace glyphora {
namespace {

class SilentAudioClip final : public AudioClip {
public:
    explicit SilentAudioClip(AudioType type) : AudioClip(type) {}
};

}  // namespace

std::shared_ptr<AudioClip> SilentAudioDevice::LoadClip(std::span<const uint8_t> bytes, AudioType type) {
    if (bytes.empty()) {
        Log::Error("Audio clip could not be decoded (" + std::string(AudioTypeName(type)) + "): no data");
        return nullptr;
    }
    return MakeClip(type);
}

std::shared_ptr<AudioClip> SilentAudioDevice::LoadClipFile(const std::filesystem::path& path,
                                                           AudioType type) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // The error_code overload does not throw. On failure it returns the largest value, not 0, so a
    // missing file is caught by error and an empty one by size.
    if (error || size == 0) {
        Log::Error("Audio clip could not be loaded: " + path.string());
        return nullptr;
    }
    auto clip = MakeClip(type);
    clip->SetName(path.stem().string());
    return clip;
}

void SilentAudioDevice::PlayOneShot(const std::shared_ptr<AudioClip>& clip, MixerGroupId group) {
    if (!clip) {
        Log::Error("Audio: asked to play a missing clip");
        return;
    }
    // Dropped, not deferred: nothing replays the request when the pause ends.
    if (paused) {
        return;
    }
    playedSounds.push_back(PlayedSound{clip, group, GroupGain(group)});
}

void SilentAudioDevice::SetGroupGain(MixerGroupId group, float gain) {
    const auto index = static_cast<size_t>(group);
    // Setting group value 2 on an empty vector grows it to three entries. Groups 0 and 1 are
    // filled with 1, the same gain GroupGain reports for an index past the end.
    if (groupGains.size() <= index) {
        groupGains.resize(index + 1, 1.0f);
    }
    groupGains[index] = ClampVolume(gain);
}

float SilentAudioDevice::GroupGain(MixerGroupId group) const {
    const auto index = static_cast<size_t>(group);
    return index < groupGains.size() ? groupGains[index] : 1.0f;
}

void SilentAudioDevice::PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop) {
    if (!clip) {
        Log::Error("Audio: asked to play a missing clip");
        return;
    }
    musicClip = clip;
    musicLoops = loop;
    musicPlaying = true;
}

void SilentAudioDevice::StopMusic() {
    musicPlaying = false;
}

void SilentAudioDevice::SetMusicVolume(float volume) {
    musicVolume = ClampVolume(volume);
}

std::shared_ptr<AudioClip> SilentAudioDevice::MakeClip(AudioType type) {
    // Reached after the input checks of both loaders, so failed loads leave the count unchanged.
    ++loadCount;
    return std::make_shared<SilentAudioClip>(type);
}

}  // namespace glyphora
