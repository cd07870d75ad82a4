/*
 * Converts between sound-list codes, audio types and log names.
 */
#include "engine/audio/AudioType.h"

namespace glyphora {

std::optional<AudioType> AudioTypeFromCode(int code) {
    switch (code) {
        // Only listed codes are cast: 14 gives OggVorbis, while 15 gives none.
        case static_cast<int>(AudioType::Mpeg):
        case static_cast<int>(AudioType::OggVorbis):
        case static_cast<int>(AudioType::Wav):
            return static_cast<AudioType>(code);
        default:
            return std::nullopt;
    }
}

std::string_view AudioTypeName(AudioType type) {
    switch (type) {
        case AudioType::Mpeg:
            return "mpeg";
        case AudioType::OggVorbis:
            return "ogg vorbis";
        case AudioType::Wav:
            return "wav";
    }
    // Reached only by a value that matches no enumerator.
    return "?";
}

}  // namespace glyphora
