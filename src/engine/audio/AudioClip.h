#pragma once

#include <string>
#include <utility>

#include "engine/audio/AudioType.h"

namespace glyphora {

/// A decoded sound, ready to play, made by an AudioDevice. Held by std::shared_ptr: the sound cache, the
/// sound player and a playing voice may each hold it, and the decoded samples are freed with the last
/// holder. A clip plays only on the device that made it. Main thread only.
class AudioClip {
public:
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The name given by whoever loaded it (a sound-list entry names its clip); empty until then.
    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }

    /// The container format the clip was decoded from.
    AudioType Type() const { return type; }

protected:
    explicit AudioClip(AudioType type) : type(type) {}

private:
    std::string name;
    AudioType type;
};

}  // namespace glyphora
