#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/MusicSource.h"
#include "engine/audio/SoundPlayer.h"
#include "services/audio/AudioStreamCache.h"

namespace glyphora {

/// The game's sounds: their names in the sound list (the names the sound player plays them by), the
/// mixer group of each, and the wiring from the sound cache into the player and the music source.
class GameSounds {
public:
    static constexpr std::string_view CLICK = "click";            // a button tapped
    static constexpr std::string_view SELECT = "select";          // a cell joins the traced word
    static constexpr std::string_view FOUND_WORD = "found_word";  // a level word found
    static constexpr std::string_view PACK_WORD = "pack_word";    // the pack word found
    static constexpr std::string_view EXTRA_WORD = "extra_word";  // a dictionary word outside the level
    static constexpr std::string_view TRY_AGAIN = "try_again";    // a level word traced over other cells
    static constexpr std::string_view TITLE = "title";            // the title letters appear
    static constexpr std::string_view MUSIC = "music";            // the background loop

    struct Effect {
        std::string_view sound;
        std::string_view group;  // one of AudioMixerHelper::SOUND_DATABASE_NAMES
    };

    /// Every sound effect with its group, in a fixed order.
    static const std::vector<Effect>& Effects();
    /// The mixer groups to make the game's AudioMixer with: the three sound databases, each exposing
    /// its volume parameter.
    static std::vector<MixerGroupDefinition> MixerGroups();

    /// Gets every effect's clip from `cache` (loading it when not kept) and registers it with `player`
    /// in its group of `mixer`. An effect the list lacks, that fails to load or whose group the mixer
    /// lacks is logged and left out: the game plays on without it. Returns how many were registered.
    static int RegisterEffects(AudioStreamCache& cache, const AudioMixer& mixer, SoundPlayer& player);
    /// Gives `music` the music clip, looping; false (logged) when it is missing or fails to load.
    static bool LoadMusic(AudioStreamCache& cache, MusicSource& music);
};

}  // namespace glyphora
