/*
 * Keeps a map from sound names to a clip and mixer group, and hands the pair it finds to the
 * device.
 */
#include "engine/audio/SoundPlayer.h"

#include <utility>

#include "engine/log/Log.h"

namespace glyphora {

void SoundPlayer::Register(std::string soundName, std::shared_ptr<AudioClip> clip, MixerGroupId group) {
    sounds.insert_or_assign(std::move(soundName), SoundReference{std::move(clip), group});
}

bool SoundPlayer::Contains(std::string_view soundName) const {
    return sounds.find(soundName) != sounds.end();
}

bool SoundPlayer::Play(std::string_view soundName) {
    const auto found = sounds.find(soundName);
    if (found == sounds.end()) {
        if (DebugLog::IsEnabled()) {
            DebugLog::Write("SoundPlayer: no sound named " + std::string(soundName));
        }
        return false;
    }
    device.PlayOneShot(found->second.clip, found->second.group);
    // True means the name was registered, not that it was heard: SilentAudioDevice, for one, drops
    // the request while paused.
    return true;
}

}  // namespace glyphora
