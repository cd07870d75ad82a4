/*
 * Ties each effect name to a mixer group and hands clips from the sound list to the player and the
 * music source. RegisterEffects finds groups by the names MixerGroups gives out, so the mixer
 * needs those groups beforehand.
 */
#include "services/audio/GameSounds.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "services/audio/AudioMixerHelper.h"

namespace glyphora {
namespace {

// These aliases go by position, so reordering SOUND_DATABASE_NAMES would send effects to other
// groups.
constexpr std::string_view CLICKS = AudioMixerHelper::SOUND_DATABASE_NAMES[0];
constexpr std::string_view SLIDES = AudioMixerHelper::SOUND_DATABASE_NAMES[1];
constexpr std::string_view ALERTS = AudioMixerHelper::SOUND_DATABASE_NAMES[2];

// The clip of `sound` from the cache, or null (logged).
std::shared_ptr<AudioClip> ClipOf(AudioStreamCache& cache, std::string_view sound) {
    Clip* entry = cache.Find(sound);
    if (entry == nullptr) {
        Log::Warning("Sound missing from " + std::string(AudioStreamCache::LIST_FILE) + ": " +
                     std::string(sound));
        return nullptr;
    }
    // Reads and decodes the file on the spot when no clip is kept, and gives null if that fails.
    return entry->ClipNow(cache.Loader());
}

}  // namespace

const std::vector<GameSounds::Effect>& GameSounds::Effects() {
    static const std::vector<Effect> effects = {
        {CLICK, CLICKS},      {SELECT, CLICKS},    {FOUND_WORD, ALERTS}, {PACK_WORD, ALERTS},
        {EXTRA_WORD, ALERTS}, {TRY_AGAIN, ALERTS}, {TITLE, SLIDES},
    };
    return effects;
}

std::vector<MixerGroupDefinition> GameSounds::MixerGroups() {
    std::vector<MixerGroupDefinition> groups;
    for (size_t i = 0; i < AudioMixerHelper::SOUND_DATABASE_NAMES.size(); ++i) {
        // Group and parameter are paired by index, "Example Clicks" with "ClicksVolume", so both
        // arrays must keep the same order.
        groups.push_back({std::string(AudioMixerHelper::SOUND_DATABASE_NAMES[i]),
                          std::string(AudioMixerHelper::VOLUME_PARAMETER_NAMES[i])});
    }
    return groups;
}

int GameSounds::RegisterEffects(AudioStreamCache& cache, const AudioMixer& mixer, SoundPlayer& player) {
    int registered = 0;
    // A missing group or clip costs only that effect: with one clip of the seven missing, the
    // other six are registered and 6 is returned.
    for (const Effect& effect : Effects()) {
        const std::optional<MixerGroupId> group = mixer.FindGroup(effect.group);
        if (!group) {
            Log::Error("GameSounds: the mixer has no group " + std::string(effect.group));
            continue;
        }
        if (auto clip = ClipOf(cache, effect.sound)) {
            player.Register(std::string(effect.sound), std::move(clip), *group);
            ++registered;
        }
    }
    return registered;
}

bool GameSounds::LoadMusic(AudioStreamCache& cache, MusicSource& music) {
    auto clip = ClipOf(cache, MUSIC);
    // Without a clip the source is left untouched, keeping whatever clip and loop setting it had.
    if (!clip) {
        return false;
    }
    music.SetClip(std::move(clip));
    music.SetLoop(true);
    return true;
}

}  // namespace glyphora
