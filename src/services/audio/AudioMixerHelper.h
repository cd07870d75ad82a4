#pragma once

#include <array>
#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "services/audio/AudioVolumeSettings.h"

namespace glyphora {

/// The player's sound-effect volume on the mixer: every sound effect plays through one of the three
/// groups of the game's sound databases, and each group's exposed volume parameter is set to
/// 20 * log10(volume) dB (1 gives 0 dB, 0.5 about -6.02 dB, 0 silence). The volume itself is stored in
/// the player's settings.
///
/// One instance, made on the first Instance() after Install; making it applies the stored volume. Main
/// thread only.
class AudioMixerHelper {
public:
    static constexpr std::array<std::string_view, 3> SOUND_DATABASE_NAMES = {
        "Example Clicks", "Example Slides", "Example Alerts"};
    static constexpr std::array<std::string_view, 3> VOLUME_PARAMETER_NAMES = {"ClicksVolume", "SlidesVolume",
                                                                               "AlertsVolume"};

    /// Hands in the mixer and the player's settings (both must outlive the helper); the composition root
    /// calls it once, before any Instance(). Installing again drops the existing instance.
    static void Install(AudioMixer& mixer, AudioVolumeSettings& settings);
    /// The helper, made on first use; null (logged) before Install.
    static AudioMixerHelper* Instance();
    /// Drops the instance and what Install handed in; for tests and shutdown.
    static void Reset();

    /// The stored sound-effect volume, 0 to 1.
    float GetSFXVolume() const { return settings.GetSFXVolume(); }
    /// Applies `volume` (clamped to 0..1; NaN counts as 0) to the three parameters, then stores it.
    void SetSFXVolume(float volume);

private:
    AudioMixerHelper(AudioMixer& mixer, AudioVolumeSettings& settings);
    void Apply(float volume);

    AudioMixer& mixer;
    AudioVolumeSettings& settings;
};

}  // namespace glyphora
