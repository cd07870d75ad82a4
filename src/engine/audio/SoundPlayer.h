#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioDevice.h"

namespace glyphora {

/// Plays the game's sound effects by name. Each sound reference names a clip and the mixer group it
/// plays through, so the group's volume (the player's sound-effect volume) applies to it.
///
/// The device must outlive the player. Main thread only.
class SoundPlayer {
public:
    explicit SoundPlayer(AudioDevice& device) : device(device) {}

    /// Makes `soundName` play `clip` through `group`, replacing an earlier reference of that name. The
    /// player holds the clip from now on.
    void Register(std::string soundName, std::shared_ptr<AudioClip> clip, MixerGroupId group);
    bool Contains(std::string_view soundName) const;

    /// Starts the sound once. False, with a debug-log line, for a name nobody registered: a missing sound
    /// must never stop the game.
    bool Play(std::string_view soundName);

private:
    struct SoundReference {
        std::shared_ptr<AudioClip> clip;
        MixerGroupId group;
    };

    AudioDevice& device;
    std::map<std::string, SoundReference, std::less<>> sounds;
};

}  // namespace glyphora
