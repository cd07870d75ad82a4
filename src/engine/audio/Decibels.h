#pragma once

namespace glyphora {

/// At or below this level a mixer parameter is silent; it is also the lowest value a parameter keeps.
inline constexpr float SILENT_DECIBELS = -80.0f;
/// The loudest a mixer parameter may be set to.
inline constexpr float MAX_DECIBELS = 20.0f;

/// 20 * log10(volume): 1 gives 0 dB, 0.5 about -6.02 dB, 0 minus infinity. Negative or NaN volumes count
/// as 0.
float VolumeToDecibels(float volume);

/// The linear gain of a level in decibels: 0 dB gives 1, -6.02 dB about 0.5. Levels at or below
/// SILENT_DECIBELS (minus infinity included) and NaN give exactly 0, so a silenced group is truly silent.
float DecibelsToGain(float decibels);

/// A volume clamped to 0..1; NaN gives 0.
float ClampVolume(float volume);

}  // namespace glyphora
