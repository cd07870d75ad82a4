#pragma once

#include <optional>
#include <string_view>

namespace glyphora {

/// Container formats a clip may come in. The numbers are the audio-type codes that the sound list writes
/// in its "Type" field, so they must never change.
enum class AudioType {
    Mpeg = 13,
    OggVorbis = 14,
    Wav = 20,
};

/// The type of a sound-list code, or none for a code this engine does not know.
std::optional<AudioType> AudioTypeFromCode(int code);

/// A short name for logs: "mpeg", "ogg vorbis", "wav".
std::string_view AudioTypeName(AudioType type);

}  // namespace glyphora
